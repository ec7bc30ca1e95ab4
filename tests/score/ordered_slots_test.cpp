// ordered_slots_test.cpp - work handed out in sequence, finished in any order, received in sequence; a
// consumer that stops releases every thread.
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
// the consumer stops after stopAfter pieces. Returns the sequence numbers the consumer received.
std::vector<std::uint64_t> RunPipeline(std::size_t slotCount, int workerCount, std::uint64_t count,
                                       std::uint64_t stopAfter) {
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
    for (std::size_t slot; (slot = slots.NextFinished()) != OrderedSlots::kNone;) {
        EXPECT_EQ(pieces[slot].result, pieces[slot].sequence * 3 + 1);
        received.push_back(pieces[slot].sequence);
        slots.Release(slot);
        if (received.size() == stopAfter) slots.Stop();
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
        SCOPED_TRACE(testing::Message() << c.slots << " slots, " << c.workers << " workers");
        const std::vector<std::uint64_t> received = RunPipeline(c.slots, c.workers, c.pieces, c.pieces + 1);
        ASSERT_EQ(received.size(), c.pieces);
        for (std::uint64_t i = 0; i < c.pieces; ++i) ASSERT_EQ(received[i], i);
    }
}

TEST(OrderedSlots, StoppingReleasesTheProducerAndTheWorkers) {
    const std::vector<std::uint64_t> received = RunPipeline(4, 3, 100000, 10);
    ASSERT_EQ(received.size(), 10u);
    for (std::uint64_t i = 0; i < 10; ++i) EXPECT_EQ(received[i], i);
}

}  // namespace
}  // namespace somatrix
