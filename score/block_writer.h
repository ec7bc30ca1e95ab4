// block_writer.h - the output's bytes written to a descriptor in large blocks by a thread of its own, so that
// writing overlaps scoring, and each write() moves a few MiB.
#pragma once

#include "page_preparer.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace somatrix {

class BlockWriter {
public:
    // The size of one write: the smallest that reaches the fastest rate of the sweep in bench/README.md.
    static constexpr std::size_t kBlockBytes = 4u << 20;

    // Starts the thread; where the system gives none, each block is written as it is handed over. newFile:
    // fd is a new file of this run's own, whose pages may be made ready ahead of the writes.
    explicit BlockWriter(int fd, bool newFile = false);
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;
    ~BlockWriter();

    // Takes the first count bytes of block to be written, in the order handed over, and gives back in block
    // one to fill, of kBlockBytes. Waits while a block is being written and another waits for it, so that
    // memory stays at three blocks.
    void Hand(std::vector<char>& block, std::size_t count);
    // Bytes already held elsewhere (the parts of a parallel run), written from the calling thread once every
    // block handed over is written: no copy into a block, and where the system can, one write() for all of
    // them. False once any write has failed.
    bool WriteInPlace(std::span<const std::string_view> pieces);
    // Waits until every block handed over is written or a write has failed, then ends the thread (and
    // for a new file, cuts it back to the bytes written); false once any write has failed.
    bool Finish();

    bool Failed() const noexcept { return failed_.load(std::memory_order_acquire); }
    // The errno of the first failed write, 0 where the system gave none (a write of nothing).
    int Error() const noexcept { return error_.load(std::memory_order_relaxed); }

private:
    static constexpr std::size_t kWaitingBlocks = 1;

    void Run();
    void WriteAll(const char* bytes, std::size_t count) noexcept;
    void WriteAll(std::span<const std::string_view> pieces) noexcept;
    void Fail(long long written) noexcept;
    std::vector<char> FreeBlock();

    const int fd_;
    std::uint64_t bytesWritten_ = 0;  // by the writing thread
    PagePreparer preparer_;
    std::mutex mutex_;
    std::condition_variable handed_;   // a block waits, or the end is asked for
    std::condition_variable written_;  // a block is written
    std::deque<std::pair<std::vector<char>, std::size_t>> waiting_;
    bool writing_ = false;  // the thread is writing a block
    std::vector<std::vector<char>> free_;
    bool ending_ = false;
    std::atomic<bool> failed_{false};
    std::atomic<int> error_{0};
    std::thread thread_;
};

}  // namespace somatrix
