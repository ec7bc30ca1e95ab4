// shortest_double_benchmarks.cpp - somatrix_text_bench: ns a number of WriteShortestDouble, the writer of every
// score cell, and of std::to_chars beside it, over cells like a cohort's and over random finite doubles. Each
// number is written after the one before in one output, as the score writes a row's cells.
#include "shortest_double.h"

#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kValueCount = 4096;

// A cohort row's cells, by turns: a Z-score, its percentile, a measurement of tens (a BMI, a weight), and a
// quantity anywhere from 1e-3 to 1e3 (a height in metres, a rate, an L, M or S of a chart). Nearly all have 15
// to 17 significant digits, in fixed layout with the point inside or after "0.".
std::vector<double> CohortLikeValues() {
    std::mt19937_64 random(2026);
    std::normal_distribution<double> score(0.0, 1.2);
    std::uniform_real_distribution<double> tens(10.0, 90.0);
    std::uniform_real_distribution<double> decades(-3.0, 3.0);
    std::vector<double> values;
    for (std::size_t i = 0; i < kValueCount; ++i) {
        const double z = score(random);
        switch (i % 4) {
            case 0: values.push_back(z); break;
            case 1: values.push_back(50.0 * std::erfc(-z / std::sqrt(2.0))); break;
            case 2: values.push_back(tens(random)); break;
            default: values.push_back(std::pow(10.0, decades(random))); break;
        }
    }
    return values;
}

std::vector<double> RandomFiniteValues() {
    std::mt19937_64 random(53);
    std::vector<double> values;
    while (values.size() < kValueCount) {
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) values.push_back(value);
    }
    return values;
}

// Writes every value after the one before, a comma between, as a row's cells are written.
template <typename Write>
void WriteAll(benchmark::State& state, const std::vector<double>& values, Write write) {
    std::vector<char> output(values.size() * (somatrix::kMaxShortestDoubleText + 1));
    for (auto _ : state) {
        char* cursor = output.data();
        for (double value : values) {
            cursor += write(value, cursor);
            *cursor++ = ',';
        }
        benchmark::DoNotOptimize(cursor);
        benchmark::ClobberMemory();
    }
    state.counters["ns_a_number"] = benchmark::Counter(static_cast<double>(values.size()),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

std::size_t WithShortestDouble(double value, char* out) { return somatrix::WriteShortestDouble(value, out); }

std::size_t WithToChars(double value, char* out) {
    return static_cast<std::size_t>(std::to_chars(out, out + somatrix::kMaxShortestDoubleText, value).ptr - out);
}

void BM_WriteShortestDouble_Cohort(benchmark::State& state) { WriteAll(state, CohortLikeValues(), WithShortestDouble); }
void BM_WriteShortestDouble_Random(benchmark::State& state) { WriteAll(state, RandomFiniteValues(), WithShortestDouble); }
void BM_ToChars_Cohort(benchmark::State& state) { WriteAll(state, CohortLikeValues(), WithToChars); }
void BM_ToChars_Random(benchmark::State& state) { WriteAll(state, RandomFiniteValues(), WithToChars); }

BENCHMARK(BM_WriteShortestDouble_Cohort);
BENCHMARK(BM_WriteShortestDouble_Random);
BENCHMARK(BM_ToChars_Cohort);
BENCHMARK(BM_ToChars_Random);

}  // namespace

BENCHMARK_MAIN();
