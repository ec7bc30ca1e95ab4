// batch_timing.cpp - somatrix_batch_timing ROWS RESULT: BmiZ's span form over the rows of the file ROWS
// (n rows as three float64 arrays one after the other: isMale, ageMonths, bmi), timed; prints the median
// seconds of five runs and writes the scores to RESULT (float64), for the bindings' timings beside it.
#include "chart_spans.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <vector>

// Medians of many short runs: the machine may be shared.
constexpr int kRuns = 15;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: somatrix_batch_timing ROWS RESULT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary | std::ios::ate);
    const std::size_t n = static_cast<std::size_t>(in.tellg()) / (3 * sizeof(double));
    in.seekg(0);
    std::vector<double> values(3 * n);
    in.read(reinterpret_cast<char*>(values.data()), static_cast<std::streamsize>(values.size() * sizeof(double)));
    if (!in || n == 0) {
        std::fprintf(stderr, "somatrix_batch_timing: cannot read %s\n", argv[1]);
        return 1;
    }
    // The span form takes the host's booleans; converting them is the caller's work, not timed.
    std::vector<somatrix::HostBool> isMale(n);
    for (std::size_t i = 0; i < n; ++i) isMale[i] = values[i] != 0.0 ? 1 : 0;
    const somatrix::ChartRows rows{isMale, {values.data() + n, n}, {values.data() + 2 * n, n}};
    std::vector<double> scores(n);
    std::vector<double> seconds;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        somatrix::spans::BmiZ(rows, scores);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%.6f\n", seconds[kRuns / 2]);
    std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(scores.data()),
                                                   static_cast<std::streamsize>(n * sizeof(double)));
    return 0;
}
