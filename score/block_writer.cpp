// block_writer.cpp - the writing thread and the blocks it passes back.
#include "block_writer.h"

#ifdef _WIN32
#include <io.h>
#else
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
    return _write(fd, bytes, static_cast<unsigned>(std::min<std::size_t>(count, 1u << 30)));
#else
    return write(fd, bytes, count);
#endif
}

}  // namespace

BlockWriter::BlockWriter(int fd, bool newFile) : fd_(fd), preparer_(fd, newFile) {
    try {
        thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
    }
}

BlockWriter::~BlockWriter() { Finish(); }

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
    written_.wait(lock, [&] { return waiting_.size() < kWaitingBlocks || Failed(); });
    // After a failure the block is only emptied: nothing more is written.
    if (Failed()) return;
    waiting_.emplace_back(std::move(block), count);
    handed_.notify_one();
    block = FreeBlock();
}

bool BlockWriter::Finish() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            ending_ = true;
        }
        handed_.notify_one();
        thread_.join();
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
        if (waiting_.empty()) return;
        auto [block, count] = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        WriteAll(block.data(), count);
        preparer_.Written(bytesWritten_);
        lock.lock();
        free_.push_back(std::move(block));
        // After a failure nothing more is written: the blocks still waiting are let go.
        if (Failed()) waiting_.clear();
        written_.notify_all();
    }
}

void BlockWriter::WriteAll(const char* bytes, std::size_t count) noexcept {
    while (count > 0 && !Failed()) {
        const long long written = WriteSome(fd_, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            error_.store(written < 0 ? errno : 0, std::memory_order_relaxed);
            failed_.store(true, std::memory_order_release);
            return;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
        bytesWritten_ += static_cast<std::uint64_t>(written);
    }
}

}  // namespace somatrix
