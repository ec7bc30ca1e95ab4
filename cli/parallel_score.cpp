// parallel_score.cpp - a reader thread cuts the input into parts at record ends, worker threads score the
// parts, and the calling thread writes them in order. Memory stays bounded: a fixed number of parts, each
// of bounded input and output.
#include "parallel_score.h"

#include "csv_scanner.h"
#include "ordered_slots.h"
#include "record_splitter.h"

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace somatrix {
namespace {

// What all parts together may hold, input and output.
constexpr std::size_t kPartsMemoryBytes = 32u << 20;
// Parts a thread: the one it scores and two more, read ahead or scored and waiting to be written in order, so
// that while one thread is held up (the system gives its core to another for a while) the others go on.
constexpr std::size_t kPartsPerThread = 3;
// Of a part's memory, the share its input may take; the rest is its output, the input's bytes and the cells.
constexpr std::size_t kInputShareDivisor = 4;
// What the prevalence sums of all parts together may hold before they are merged.
constexpr std::size_t kSumsMemoryBytes = 32u << 20;
// What the reader asks of the file at a time.
constexpr std::size_t kReadBytes = 64 * 1024;
// The most a row adds to its record's bytes: the cells, the missing fields' delimiters and a line end.
std::size_t RowOutputBound(const RowSetup& setup) {
    return setup.scorer.Columns().size() * (1 + kMaxCellText) + setup.header.size() + 2;
}

// The messages of one part, kept to be shown in order. Only the first kMaxRowMessages of a part can be
// shown, so no more are kept.
class PartMessages : public RowMessageSink {
public:
    void Report(std::uint64_t line, const std::string& message) override {
        if (kept_.size() < kMaxRowMessages) kept_.emplace_back(line, message);
    }
    void ReplayTo(RowMessageSink& sink) const {
        for (const auto& [line, message] : kept_) sink.Report(line, message);
    }
    void Clear() noexcept { kept_.clear(); }

private:
    std::vector<std::pair<std::uint64_t, std::string>> kept_;
};

// What a part's output buffer starts with; it grows to what the part writes.
constexpr std::size_t kPartOutputStartBytes = 4096;

struct Part {
    std::vector<char> input;
    std::uint64_t firstLine = 0;
    std::uint64_t firstRecord = 0;  // its first record's index among the records after the header
    OutputBuffer output{kPartOutputStartBytes};
    PartMessages messages;
    ScoreCounts counts;
    // With a prevalence table: the sums of the parts this slot has held since they were last merged.
    std::unique_ptr<PrevalenceSums> sums;
    std::uint64_t lines = 0;  // lines read through the part's end
};

class PartPipeline {
public:
    PartPipeline(const RowSetup& setup, const PartPlan& plan) : setup_(setup) {
        // Parts enough for every thread to have one while others are read ahead or wait to be written, each
        // as large as the memory allows: its input, and an output that holds the input's bytes and every
        // record's cells at their longest. A part ends at the last record end that keeps both within bounds.
        // Where rows are very wide, fewer parts, but never fewer than three.
        rowBound_ = RowOutputBound(setup);
        const std::size_t wanted = kPartsPerThread * plan.threads + 2;
        const std::size_t partBytes = std::max(kPartsMemoryBytes / wanted, 2 * rowBound_);
        const std::size_t slots = std::clamp<std::size_t>(kPartsMemoryBytes / partBytes, 3, wanted);
        inputBytes_ = std::max<std::size_t>(1, std::min(plan.inputBytes, partBytes / kInputShareDivisor));
        outputBytes_ = partBytes - partBytes / kInputShareDivisor;
        parts_ = std::vector<Part>(slots);
        for (Part& part : parts_) part.output.LimitGrowth(outputBytes_);
        threads_ = std::min(plan.threads, parts_.size() - 1);
        if (setup.prevalence != nullptr) {
            for (Part& part : parts_) part.sums = std::make_unique<PrevalenceSums>(*setup.prevalence);
            sumsBytesPerPart_ = kSumsMemoryBytes / parts_.size();
        }
    }

    bool Run(std::string_view firstBytes, std::FILE* input, std::uint64_t firstLine, OutputBuffer& output,
             RowMessageSink& messages, ProgressLine& progress, ScoreCounts& counts, ParallelEnd& end,
             PrevalenceSums* sums) {
        OrderedSlots slots(parts_.size());
        // The workers first, then the reader: until the reader runs nothing is read, and a system that
        // gives no thread leaves the whole input to the caller.
        std::vector<std::thread> workers;
        std::thread reader;
        try {
            for (std::size_t t = 0; t < threads_; ++t) workers.emplace_back([&] { ScoreParts(slots); });
        } catch (const std::system_error&) {
        }
        try {
            if (!workers.empty()) reader = std::thread([&] { ReadParts(slots, firstBytes, input, firstLine); });
        } catch (const std::system_error&) {
        }
        if (!reader.joinable()) {
            slots.Stop();
            for (std::thread& worker : workers) worker.join();
            return false;
        }
        bool stopped = false;
        // The parts finished in sequence are written together, where they are, up to a block's bytes.
        std::vector<std::size_t> taken;
        std::vector<std::string_view> pieces;
        for (std::size_t slot; (slot = slots.NextFinished()) != OrderedSlots::kNone;) {
            taken.clear();
            pieces.clear();
            std::size_t bytes = 0;
            do {
                Part& part = parts_[slot];
                part.messages.ReplayTo(messages);
                taken.push_back(slot);
                pieces.push_back(part.output.Held());
                bytes += part.output.HeldBytes();
                counts.Add(part.counts);
                // The slot's sums go on over its next parts, and are merged when they grow large, here, in input
                // order, and at the end in slot order: the same sums for every run of the file on as many threads.
                if (sums != nullptr && part.sums->Bytes() > sumsBytesPerPart_) {
                    sums->Merge(*part.sums);
                    part.sums->Clear();
                }
                end.lines = part.lines;
            } while (bytes < BlockWriter::kBlockBytes && (slot = slots.FinishedNow()) != OrderedSlots::kNone);
            output.WritePieces(pieces);
            progress.Show(counts.rows);
            for (std::size_t t : taken) slots.Release(t);
            if (output.Failed()) {
                slots.Stop();
                stopped = true;
            }
        }
        reader.join();
        for (std::thread& worker : workers) worker.join();
        if (sums != nullptr) {
            for (Part& part : parts_) sums->Merge(*part.sums);
        }
        end.readFailed = readFailed_;
        if (stopped || !serialRest_) return true;
        // A record longer than a part: the rest of the input is scored here, as one thread would.
        CsvScanner scanner(restBytes_, input, restLine_, output);
        PrepareScanner(setup_, scanner);
        const std::uint64_t rowsBefore = counts.rows;
        ScoreCounts restCounts;
        ScoreRecords(setup_, scanner, output, messages, nullptr, restCounts, sums, restRecord_);
        counts.Add(restCounts);
        progress.Show(rowsBefore + restCounts.rows);
        end.lines = scanner.Lines();
        end.readFailed = end.readFailed || scanner.ReadFailed();
        return true;
    }

private:
    // Whether a part of these input bytes and records stays within its bounds: its output is at most its input
    // and a row's longest cells for every record.
    bool Fits(std::size_t bytes, std::size_t records) const noexcept {
        return bytes <= inputBytes_ && records <= (outputBytes_ - bytes) / rowBound_;
    }

    // The reader: bytes gathered in pending, cut after the last record end that keeps a part within its
    // bounds, each cut handed to a free part. A record found beyond that end begins the next part; one that
    // does not end within a part's input is scored, with all after it, on the calling thread.
    void ReadParts(OrderedSlots& slots, std::string_view firstBytes, std::FILE* input, std::uint64_t firstLine) {
        RecordSplitter splitter(setup_.delimiter);
        std::vector<char> pending(firstBytes.begin(), firstBytes.end());
        std::size_t scanned = 0;  // pending is read up to here
        std::size_t lastEnd = 0;  // and holds the part's whole records up to here
        std::size_t records = 0;
        std::uint64_t endedLines = 0;  // the splitter's lines through lastEnd
        std::uint64_t record = 0;      // the index of the next part's first record
        std::uint64_t line = firstLine;
        std::uint64_t linesBefore = 0;  // the splitter's lines before pending
        bool atEnd = false;
        for (;;) {
            bool carried = false;  // the record from lastEnd to scanned is read, and begins the next part
            for (;;) {
                const std::size_t recordEnd =
                    splitter.NextRecordEnd(std::string_view(pending.data(), pending.size()), scanned);
                if (recordEnd == RecordSplitter::kNoEnd) {
                    scanned = pending.size();
                    break;
                }
                scanned = recordEnd;
                // A part's first record is taken whole: the reads stop where a record would be too long.
                if (records > 0 && !Fits(recordEnd, records + 1)) {
                    carried = true;
                    break;
                }
                lastEnd = recordEnd;
                ++records;
                endedLines = splitter.LinesOfEndedRecords();
            }
            if (!carried && !atEnd && Fits(pending.size() + 1, records + 1)) {
                const std::size_t had = pending.size();
                const std::size_t wanted = std::min(kReadBytes, inputBytes_ - had);
                pending.resize(had + wanted);
                const std::size_t count = std::fread(pending.data() + had, 1, wanted, input);
                pending.resize(had + count);
                if (count == 0) {
                    atEnd = true;
                    readFailed_ = std::ferror(input) != 0;
                }
                continue;
            }
            // The end of the input ends the last record.
            if (!carried && atEnd && pending.size() > lastEnd && (records == 0 || Fits(pending.size(), records + 1))) {
                lastEnd = pending.size();
                ++records;
            }
            if (lastEnd == 0) {
                if (!pending.empty()) {
                    // A record longer than a part: the rest of the input is scored by the calling thread.
                    serialRest_ = true;
                    restBytes_.assign(pending.begin(), pending.end());
                    restLine_ = line;
                    restRecord_ = record;
                }
                break;
            }
            const std::size_t slot = slots.AcquireFree();
            if (slot == OrderedSlots::kNone) return;
            Part& part = parts_[slot];
            part.input.assign(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(lastEnd));
            part.firstLine = line;
            part.firstRecord = record;
            slots.Publish(slot);
            line += endedLines - linesBefore;
            linesBefore = endedLines;
            record += records;
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(lastEnd));
            scanned -= lastEnd;
            lastEnd = carried ? scanned : 0;
            records = carried ? 1 : 0;
            endedLines = splitter.LinesOfEndedRecords();
            if (atEnd && pending.empty()) break;
        }
        slots.Close();
    }

    void ScoreParts(OrderedSlots& slots) {
        for (std::size_t slot; (slot = slots.TakeWork()) != OrderedSlots::kNone;) {
            Part& part = parts_[slot];
            part.output.Clear();
            part.messages.Clear();
            part.counts = ScoreCounts{};
            CsvScanner scanner(std::string_view(part.input.data(), part.input.size()), nullptr, part.firstLine,
                               part.output);
            PrepareScanner(setup_, scanner);
            ScoreRecords(setup_, scanner, part.output, part.messages, nullptr, part.counts, part.sums.get(),
                         part.firstRecord);
            part.lines = scanner.Lines();
            slots.Finish(slot);
        }
    }

    const RowSetup& setup_;
    std::size_t sumsBytesPerPart_ = 0;
    std::size_t rowBound_ = 1;
    std::size_t inputBytes_ = 1;   // of a part, at most
    std::size_t outputBytes_ = 1;  // of a part, at most
    std::vector<Part> parts_;
    std::size_t threads_ = 1;
    bool readFailed_ = false;
    bool serialRest_ = false;
    std::string restBytes_;
    std::uint64_t restLine_ = 0;
    std::uint64_t restRecord_ = 0;
};

}  // namespace

bool ScoreInParallel(const RowSetup& setup, const PartPlan& plan, std::string_view firstBytes, std::FILE* input,
                     std::uint64_t firstLine, OutputBuffer& output, RowMessageSink& messages, ProgressLine& progress,
                     ScoreCounts& counts, ParallelEnd& end, PrevalenceSums* sums) {
    PartPipeline pipeline(setup, plan);
    return pipeline.Run(firstBytes, input, firstLine, output, messages, progress, counts, end, sums);
}

}  // namespace somatrix
