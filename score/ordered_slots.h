// ordered_slots.h - a fixed ring of work slots passed from one producer to many workers and back, in order,
// to one consumer: the producer fills slots in sequence, workers take them in sequence and finish them in
// any order, and the consumer receives them in sequence, so that results leave in the order work came in.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace somatrix {

class OrderedSlots {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    explicit OrderedSlots(std::size_t slotCount);

    // Producer: the slot for the next piece of work, once the consumer has released its last use; kNone
    // once stopped.
    std::size_t AcquireFree();
    // Producer: the slot just acquired is filled.
    void Publish(std::size_t slot);
    // Producer: nothing more will be published.
    void Close();

    // Worker: the next published slot that no worker has taken; kNone once closed and all taken, or stopped.
    std::size_t TakeWork();
    void Finish(std::size_t slot);

    // Consumer: the next slot in sequence once finished; kNone after the last published one, or once stopped.
    std::size_t NextFinished();
    // Consumer: the next slot in sequence if it is finished now, else kNone, without waiting.
    std::size_t FinishedNow();
    // Consumer: the slots taken are released in the order they were taken, each once its results are used.
    void Release(std::size_t slot);

    // Anyone: every wait returns kNone from now on (the consumer cannot write, say).
    void Stop();

private:
    enum class SlotState : unsigned char { Free, Filled, Taken, Finished };

    std::mutex mutex_;
    std::condition_variable freed_;
    std::condition_variable published_;
    std::condition_variable finished_;
    std::vector<SlotState> states_;
    std::uint64_t publishedCount_ = 0;  // sequence numbers: a slot is its sequence modulo the slot count
    std::uint64_t taken_ = 0;
    std::uint64_t consumed_ = 0;  // finished slots the consumer has taken
    std::uint64_t released_ = 0;
    bool closed_ = false;
    bool stopped_ = false;
};

}  // namespace somatrix
