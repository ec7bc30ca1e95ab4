// progress_line.cpp - the progress line of a long scoring run.
#include "progress_line.h"

namespace somatrix {
namespace {

// Draws a row count and rate over itself on one terminal line, held back by two time limits so
// that short runs stay silent and long ones do not flood the terminal.
constexpr std::chrono::milliseconds kQuietStart{1000};
constexpr std::chrono::milliseconds kRefreshInterval{250};

}  // namespace

ProgressLine::ProgressLine(std::FILE* terminal, bool enabled)
    : terminal_(terminal), enabled_(enabled), start_(Clock::now()), lastShown_(start_) {}

void ProgressLine::Update(std::uint64_t rows) {
    const Clock::time_point now = Clock::now();
    // The quiet start also keeps seconds at 1 or more, so the rate never divides by zero.
    if (now - start_ < kQuietStart || now - lastShown_ < kRefreshInterval) return;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    std::fprintf(terminal_, "\rsomatrix score: %llu rows, %.0f rows/s\033[K", static_cast<unsigned long long>(rows),
                 static_cast<double>(rows) / seconds);
    std::fflush(terminal_);
    shown_ = true;
    lastShown_ = now;
}

void ProgressLine::Clear() {
    if (!shown_) return;
    std::fputs("\r\033[K", terminal_);
    shown_ = false;
}

void ProgressLine::Finish(std::uint64_t rows) {
    // Tests lastShown_ rather than shown_, because Clear resets shown_: a run whose line was
    // removed for a message still gets its final count.
    if (!enabled_ || lastShown_ == start_) return;
    const double seconds = std::chrono::duration<double>(Clock::now() - start_).count();
    std::fprintf(terminal_, "\rsomatrix score: %llu rows in %.1f s\033[K\n", static_cast<unsigned long long>(rows),
                 seconds);
}

}  // namespace somatrix
