// ordered_slots_test.cpp - work handed out in sequence, finished in any order, received in sequence, one at a
// time or in batches; a consumer that stops releases every thread.
#include "ordered_slots.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace somatrix {
namespace {

struct Piece {
    std::uint64_t sequence = 0;
    std::uint64_t result = 0;
};

// Runs count pieces through slotCount slots and workerCount workers that each take a random while;
// the consumer takes up to batch finished pieces at a time (the first waited for, the others only if
// finished already), then releases them, and stops after stopAfter pieces. Returns the sequence numbers the
// consumer received.
std::vector<std::uint64_t> RunPipeline(std::size_t slotCount, int workerCount, std::uint64_t count,
                                       std::uint64_t stopAfter, std::size_t batch = 1) {
    OrderedSlots slots(slotCount);
    std::vector<Piece> pieces(slotCount);
    std::thread producer([&] {
        for (std::uint64_t sequence = 0; sequence < count; ++sequence) {
            const std::size_t slot = slots.AcquireFree();
            if (slot == OrderedSlots::kNone) return;
            pieces[slot].sequence = sequence;
            slots.Publish(slot);
        }
        slots.Close();
    });
    std::vector<std::thread> workers;
    for (int w = 0; w < workerCount; ++w) {
        workers.emplace_back([&, w] {
            std::mt19937 random(static_cast<unsigned>(w));
            for (std::size_t slot; (slot = slots.TakeWork()) != OrderedSlots::kNone;) {
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 200));
                pieces[slot].result = pieces[slot].sequence * 3 + 1;
                slots.Finish(slot);
            }
        });
    }
    std::vector<std::uint64_t> received;
    std::vector<std::size_t> taken;
    for (std::size_t slot; (slot = slots.NextFinished()) != OrderedSlots::kNone;) {
        taken.assign(1, slot);
        while (taken.size() < batch && (slot = slots.FinishedNow()) != OrderedSlots::kNone) taken.push_back(slot);
        for (std::size_t t : taken) {
            EXPECT_EQ(pieces[t].result, pieces[t].sequence * 3 + 1);
            received.push_back(pieces[t].sequence);
        }
        for (std::size_t t : taken) slots.Release(t);
        if (received.size() >= stopAfter) slots.Stop();
    }
    producer.join();
    for (std::thread& worker : workers) worker.join();
    return received;
}

TEST(OrderedSlots, TheConsumerReceivesEveryPieceInSequence) {
    struct Case {
        std::size_t slots;
        int workers;
        std::uint64_t pieces;
    };
    for (const Case& c : {Case{1, 1, 50}, Case{2, 3, 300}, Case{8, 4, 1000}, Case{3, 8, 500}, Case{4, 2, 0}}) {
        // Batches larger than the ring too: a slot taken and not released is never taken again.
        for (std::size_t batch : {std::size_t{1}, std::size_t{3}, std::size_t{20}}) {
            SCOPED_TRACE(testing::Message() << c.slots << " slots, " << c.workers << " workers, batches of "
                                            << batch);
            const std::vector<std::uint64_t> received =
                RunPipeline(c.slots, c.workers, c.pieces, c.pieces + 1, batch);
            ASSERT_EQ(received.size(), c.pieces);
            for (std::uint64_t i = 0; i < c.pieces; ++i) ASSERT_EQ(received[i], i);
        }
    }
}

TEST(OrderedSlots, StoppingReleasesTheProducerAndTheWorkers) {
    const std::vector<std::uint64_t> received = RunPipeline(4, 3, 100000, 10);
    ASSERT_EQ(received.size(), 10u);
    for (std::uint64_t i = 0; i < 10; ++i) EXPECT_EQ(received[i], i);
}

}  // namespace
}  // namespace somatrix
