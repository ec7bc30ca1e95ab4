// block_writer.cpp - the writing thread and the blocks it passes back.
#include "block_writer.h"

#ifdef _WIN32
#include <io.h>
#else
#include <sys/uio.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace somatrix {
namespace {

// One write of at most count bytes: the bytes written, or -1 with errno set.
long long WriteSome(int fd, const char* bytes, std::size_t count) noexcept {
#ifdef _WIN32
    // _write takes an unsigned int count, so a request is cut to 1 GiB here; WriteAll's loop sends
    // the rest.
    return _write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30)));
#else
    return write(fd, bytes, count);
#endif
}

#ifndef _WIN32
// The most pieces one writev() is given.
constexpr std::size_t kMaxPiecesAWrite = 64;
#endif

}  // namespace

BlockWriter::BlockWriter(int fd, bool newFile) : fd_(fd), preparer_(fd, newFile) {
    try {
        // Run uses the other members at once, so thread_ is declared last and they are constructed
        // before it. If no thread starts, thread_ stays unjoinable, which the other methods test.
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
    }
}

BlockWriter::~BlockWriter() { Finish(); }

// Reuses a block the thread has finished with before allocating another. Call it with mutex_ held,
// since Run refills free_.
std::vector<char> BlockWriter::FreeBlock() {
    std::vector<char> block;
    if (!free_.empty()) {
        block = std::move(free_.back());
        free_.pop_back();
    }
    block.resize(kBlockBytes);
    return block;
}

void BlockWriter::Hand(std::vector<char>& block, std::size_t count) {
    if (!thread_.joinable()) {
        WriteAll(block.data(), count);
        block.resize(kBlockBytes);
        return;
    }
    std::unique_lock lock(mutex_);
    // Run takes a block off waiting_ before writing it, so one can be in writing and one queued
    // while the caller fills the third.
    written_.wait(lock, [&] { return waiting_.size() < kWaitingBlocks || Failed(); });
    // After a failure the block is only emptied: nothing more is written.
    if (Failed()) return;
    waiting_.emplace_back(std::move(block), count);
    handed_.notify_one();
    block = FreeBlock();
}

bool BlockWriter::WriteInPlace(std::span<const std::string_view> pieces) {
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the last block has already left it while its bytes are
        // going out. writing_ covers that time, so the pieces cannot overtake it.
        written_.wait(lock, [&] { return (waiting_.empty() && !writing_) || Failed(); });
    }
    WriteAll(pieces);
    preparer_.Written(bytesWritten_);
    return !Failed();
}

// Can be called again: after the join thread_ is no longer joinable and the result is just read
// back, as when the destructor follows an explicit call.
bool BlockWriter::Finish() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            // Set under the mutex, so that it cannot fall between Run's test of the condition and
            // its going to sleep, which would lose the wake-up.
            ending_ = true;
        }
        handed_.notify_one();
        thread_.join();
        // Comes after the join, when bytesWritten_ is final. The error of an earlier failed write
        // is kept.
        if (const int error = preparer_.Finish(bytesWritten_); error != 0 && !Failed()) {
            error_.store(error, std::memory_order_relaxed);
            failed_.store(true, std::memory_order_release);
        }
    }
    return !Failed();
}

void BlockWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        handed_.wait(lock, [&] { return ending_ || !waiting_.empty(); });
        // Empty here means the end was asked for; blocks still queued at that point are written
        // first.
        if (waiting_.empty()) return;
        auto [block, count] = std::move(waiting_.front());
        waiting_.pop_front();
        writing_ = true;
        // Unlocked during the write, so that Hand can queue the next block meanwhile.
        lock.unlock();
        WriteAll(block.data(), count);
        preparer_.Written(bytesWritten_);
        lock.lock();
        writing_ = false;
        free_.push_back(std::move(block));
        // After a failure nothing more is written: the blocks still waiting are let go.
        if (Failed()) waiting_.clear();
        written_.notify_all();
    }
}

void BlockWriter::Fail(long long written) noexcept {
    // The error is stored before the release of failed_, so a thread that sees Failed() true also
    // sees its errno. Call this before anything else can change errno.
    error_.store(written < 0 ? errno : 0, std::memory_order_relaxed);
    failed_.store(true, std::memory_order_release);
}

void BlockWriter::WriteAll(const char* bytes, std::size_t count) noexcept {
    // A write may take fewer bytes than asked; the loop goes on from where it stopped.
    while (count > 0 && !Failed()) {
        const long long written = WriteSome(fd_, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Fail(written);
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
        bytesWritten_ += static_cast<std::uint64_t>(written);
    }
}

#ifdef _WIN32
void BlockWriter::WriteAll(std::span<const std::string_view> pieces) noexcept {
    for (std::string_view piece : pieces) WriteAll(piece.data(), piece.size());
}
#else
void BlockWriter::WriteAll(std::span<const std::string_view> pieces) noexcept {
    iovec vectors[kMaxPiecesAWrite];
    std::size_t next = 0;  // the first piece not yet given to writev
    std::size_t given = 0;
    std::size_t first = 0;  // the first vector not wholly written
    while (!Failed()) {
        // Vectors wholly written make room for the pieces after them.
        if (first == given) first = given = 0;
        for (; given < kMaxPiecesAWrite && next < pieces.size(); ++next) {
            // An empty vector would stall the advance below, and a writev of nothing else returns
            // 0, which counts as a failure.
            if (pieces[next].empty()) continue;
            vectors[given++] = {const_cast<char*>(pieces[next].data()), pieces[next].size()};
        }
        if (first == given) return;
        const long long written = writev(fd_, vectors + first, static_cast<int>(given - first));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            Fail(written);
            return;
        }
        bytesWritten_ += static_cast<std::uint64_t>(written);
        // Steps over what was written. With vectors of 10, 20 and 30 bytes and 25 written, the
        // first is done, the second keeps its last 5 bytes, and the next writev starts there.
        for (std::size_t rest = static_cast<std::size_t>(written); rest > 0;) {
            const std::size_t taken = std::min(rest, vectors[first].iov_len);
            vectors[first].iov_base = static_cast<char*>(vectors[first].iov_base) + taken;
            vectors[first].iov_len -= taken;
            rest -= taken;
            if (vectors[first].iov_len == 0) ++first;
        }
    }
}
#endif

}  // namespace somatrix
