// ordered_slots.cpp - the ring of work slots and its three waits.
#include "ordered_slots.h"

namespace somatrix {

// Moves slots round a ring under one mutex, each going from Free to Filled, Taken, Finished and
// back to Free. The counters only grow, and a counter modulo the slot count names a slot, so the
// slot count must not be zero. Producer, workers and consumer wait on a condition variable each,
// and Close and Stop wake the waits they can end.
OrderedSlots::OrderedSlots(std::size_t slotCount) : states_(slotCount, SlotState::Free) {}

std::size_t OrderedSlots::AcquireFree() {
    std::unique_lock lock(mutex_);
    // Acquiring moves no counter, so a second call before Publish gives the same slot again.
    const std::size_t slot = static_cast<std::size_t>(publishedCount_ % states_.size());
    freed_.wait(lock, [&] { return stopped_ || states_[slot] == SlotState::Free; });
    return stopped_ ? kNone : slot;
}

void OrderedSlots::Publish(std::size_t slot) {
    {
        std::lock_guard lock(mutex_);
        states_[slot] = SlotState::Filled;
        ++publishedCount_;
    }
    published_.notify_one();
}

void OrderedSlots::Close() {
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    published_.notify_all();
    // The consumer may already have taken every published slot and be waiting; this wake lets it
    // see closed_ and end.
    finished_.notify_all();
}

std::size_t OrderedSlots::TakeWork() {
    std::unique_lock lock(mutex_);
    published_.wait(lock, [&] { return stopped_ || closed_ || taken_ < publishedCount_; });
    // Closing drops no work: slots published before it are still handed out until taken_ catches
    // up.
    if (stopped_ || taken_ == publishedCount_) return kNone;
    const std::size_t slot = static_cast<std::size_t>(taken_++ % states_.size());
    states_[slot] = SlotState::Taken;
    return slot;
}

void OrderedSlots::Finish(std::size_t slot) {
    bool awaited = false;
    {
        std::lock_guard lock(mutex_);
        states_[slot] = SlotState::Finished;
        awaited = slot == consumed_ % states_.size();
    }
    // The consumer waits for the next slot in sequence only: a slot finished out of turn wakes nobody.
    if (awaited) finished_.notify_one();
}

std::size_t OrderedSlots::NextFinished() {
    std::unique_lock lock(mutex_);
    const std::size_t slot = static_cast<std::size_t>(consumed_ % states_.size());
    finished_.wait(lock, [&] {
        return stopped_ || states_[slot] == SlotState::Finished || (closed_ && consumed_ == publishedCount_);
    });
    // A consumed slot stays Finished until released: with 4 slots, 4 consumed and none released,
    // sequence 4 is slot 0 again, and the count test keeps it from being handed out twice.
    if (stopped_ || states_[slot] != SlotState::Finished || consumed_ == publishedCount_) return kNone;
    ++consumed_;
    return slot;
}

std::size_t OrderedSlots::FinishedNow() {
    std::lock_guard lock(mutex_);
    const std::size_t slot = static_cast<std::size_t>(consumed_ % states_.size());
    // A slot taken and not yet released is still finished: the sequence may not come round to it.
    if (stopped_ || consumed_ == publishedCount_ || consumed_ - released_ == states_.size() ||
        states_[slot] != SlotState::Finished) {
        return kNone;
    }
    ++consumed_;
    return slot;
}

void OrderedSlots::Release(std::size_t slot) {
    {
        std::lock_guard lock(mutex_);
        states_[slot] = SlotState::Free;
        ++released_;
    }
    freed_.notify_one();
}

void OrderedSlots::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    freed_.notify_all();
    published_.notify_all();
    finished_.notify_all();
}

}  // namespace somatrix
