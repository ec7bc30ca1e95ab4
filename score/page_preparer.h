// page_preparer.h - the pages of a new output file made ready ahead of its writes by threads of their own.
// On one thread, a write to a new file spends most of its time in the kernel obtaining and clearing the
// pages it fills (4.76 GB: 6 s of 7 at 15 scoring threads, on ext4 in a virtual machine), and the file's
// writes take one at a time. Reading the part of the file just beyond what is written, extended to a hole,
// has those pages made on other threads side by side, so that the write only copies into them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace somatrix {

class PagePreparer {
public:
    // Nothing is done for a descriptor that is not a new file on a file system where this is measured to
    // help (ext4 on Linux), nor before the file has grown past kStartBytes, so small outputs start no thread.
    PagePreparer(int fd, bool newFile);
    PagePreparer(const PagePreparer&) = delete;
    PagePreparer& operator=(const PagePreparer&) = delete;
    ~PagePreparer();

    // From the writing thread, after each write: written bytes are in the file.
    void Written(std::uint64_t written);
    // Ends the threads and cuts the file back to its size, the bytes written; 0, or the errno of that cut.
    int Finish(std::uint64_t size);

    static constexpr std::uint64_t kStartBytes = 16u << 20;
    // How far beyond the writes the file is extended and read.
    static constexpr std::uint64_t kAheadBytes = 64u << 20;

private:
    static constexpr std::size_t kThreads = 3;
    static constexpr std::uint64_t kPieceBytes = 8u << 20;
    static constexpr std::size_t kReadBytes = 64u << 10;

    void Extend(std::uint64_t written);
    void Run();
    void Stop() noexcept;

    const int fd_;
    bool enabled_ = false;
    bool extendFailed_ = false;
    std::mutex mutex_;
    std::condition_variable extended_;
    std::uint64_t extendedTo_ = 0;  // the file's size, once extended
    std::uint64_t nextRead_ = 0;    // the first byte no thread has read or taken
    std::uint64_t written_ = 0;
    bool ending_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace somatrix
