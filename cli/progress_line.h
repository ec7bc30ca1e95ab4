// progress_line.h - a line on a terminal's standard error that counts the rows of a long run.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace somatrix {

class ProgressLine {
public:
    // Shows nothing unless enabled (standard error is a terminal) and the run has lasted a second.
    ProgressLine(std::FILE* terminal, bool enabled);

    // Cheap enough for every row: looks at the clock only every few thousand rows.
    void Tick(std::uint64_t rows) {
        if (enabled_ && (rows & kRowsBetweenClockReads) == 0) Update(rows);
    }
    // For counts that grow by many rows at a time: looks at the clock at every call.
    void Show(std::uint64_t rows) {
        if (enabled_) Update(rows);
    }
    // Removes the line, so that a message can be printed in its place.
    void Clear();
    // Leaves the final count on its own line, if the line was shown at all.
    void Finish(std::uint64_t rows);

private:
    static constexpr std::uint64_t kRowsBetweenClockReads = (1u << 14) - 1;
    using Clock = std::chrono::steady_clock;

    void Update(std::uint64_t rows);

    std::FILE* terminal_;
    bool enabled_;
    bool shown_ = false;
    Clock::time_point start_;
    Clock::time_point lastShown_;
};

}  // namespace somatrix
