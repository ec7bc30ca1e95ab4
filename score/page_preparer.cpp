// page_preparer.cpp - the file extended ahead of its writes, and that extension read by the preparing threads.
#include "page_preparer.h"

#if defined(__linux__)
#include <sys/vfs.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace somatrix {
namespace {

#if defined(__linux__)
constexpr long kExt4Magic = 0xEF53;

bool OnExt4(int fd) noexcept {
    struct statfs info {};
    return fstatfs(fd, &info) == 0 && static_cast<long>(info.f_type) == kExt4Magic;
}
#endif

}  // namespace

PagePreparer::PagePreparer(int fd, bool newFile) : fd_(fd) {
#if defined(__linux__)
    enabled_ = newFile && OnExt4(fd);
#else
    (void)newFile;
#endif
}

PagePreparer::~PagePreparer() { Stop(); }

void PagePreparer::Written(std::uint64_t written) {
    if (!enabled_) return;
    {
        std::lock_guard lock(mutex_);
        written_ = written;
    }
    if (written >= kStartBytes && !extendFailed_ && written + kAheadBytes / 2 > extendedTo_) Extend(written);
}

void PagePreparer::Extend(std::uint64_t written) {
#if defined(__linux__)
    const std::uint64_t size = written + kAheadBytes;
    // A size limit or any other refusal ends the preparing; the writes go on, and meet the limit themselves.
    if (ftruncate(fd_, static_cast<off_t>(size)) != 0) {
        extendFailed_ = true;
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (extendedTo_ == 0) nextRead_ = written;
        extendedTo_ = size;
    }
    extended_.notify_all();
    while (threads_.size() < kThreads) {
        try {
            threads_.emplace_back([this] { Run(); });
        } catch (const std::system_error&) {
            break;
        }
    }
#else
    (void)written;
#endif
}

void PagePreparer::Run() {
#if defined(__linux__)
    std::vector<char> buffer(kReadBytes);
    std::unique_lock lock(mutex_);
    for (;;) {
        extended_.wait(lock, [&] { return ending_ || nextRead_ < extendedTo_; });
        if (ending_) return;
        // Pieces the writes have already passed are not read.
        const std::uint64_t start = std::max(nextRead_, written_);
        const std::uint64_t end = std::min(start + kPieceBytes, extendedTo_);
        nextRead_ = std::max(end, nextRead_);
        if (start >= end) continue;
        lock.unlock();
        // A read of the hole makes the pages; what it reads is not used, and a failed read only ends the piece.
        for (std::uint64_t at = start; at < end;) {
            const ssize_t count = pread(fd_, buffer.data(), std::min<std::uint64_t>(kReadBytes, end - at),
                                        static_cast<off_t>(at));
            if (count <= 0) break;
            at += static_cast<std::uint64_t>(count);
        }
        lock.lock();
    }
#endif
}

void PagePreparer::Stop() noexcept {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    extended_.notify_all();
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
}

int PagePreparer::Finish(std::uint64_t size) {
    Stop();
#if defined(__linux__)
    if (extendedTo_ != 0 && ftruncate(fd_, static_cast<off_t>(size)) != 0) return errno;
#else
    (void)size;
#endif
    return 0;
}

}  // namespace somatrix
