// score_fuzzer.cpp - `somatrix score` on an arbitrary delimited file: every input line comes out unchanged
// and in order, with only score cells added (with --drop, no line is added), and every message is readable
// text; on three threads in small parts, the same bytes, messages and status as on one, and from memory into
// a sink the same messages and status, each record handed over once.
#include "captured_run.h"
#include "fuzz_check.h"

#include "commands.h"
#include "messages.h"
#include "quoted_text.h"
#include "score_command.h"
#include "score_options.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace somatrix::fuzz;

using somatrix::cli::kExitUsage;

// Cells and the delimiters before them: numbers with a point or a comma, and nothing else.
bool IsCellText(std::string_view text) {
    for (char ch : text) {
        const bool ok = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                        ch == '.' || ch == ',' || ch == ';' || ch == '\t' || ch == '|' || ch == '-' || ch == '+' ||
                        ch == '_';
        if (!ok) return false;
    }
    return true;
}

// A physical line and the bytes that end it: LF, CRLF, CR alone, or nothing at the end of the input.
struct Line {
    std::string_view text;
    std::string_view end;
};

std::vector<Line> PhysicalLines(std::string_view input) {
    std::vector<Line> lines;
    while (!input.empty()) {
        const std::size_t stop = input.find_first_of("\r\n");
        if (stop == std::string_view::npos) {
            lines.push_back({input, {}});
            break;
        }
        const std::size_t endLength = input.substr(stop, 2) == "\r\n" ? 2 : 1;
        lines.push_back({input.substr(0, stop), input.substr(stop, endLength)});
        input.remove_prefix(stop + endLength);
    }
    return lines;
}

bool IsMessageText(std::string_view text) {
    for (char ch : text) {
        if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\n') || ch == 0x7F) return false;
    }
    return true;
}

// Each output line is its input line with score cells (or the empty cells of a padded short row) put
// in front of the same line ending. LF, CRLF and a CR alone all end a line.
void CheckRowsKept(std::string_view input, std::string_view output) {
    const std::vector<Line> inputs = PhysicalLines(input);
    const std::vector<Line> outputs = PhysicalLines(output);
    FUZZ_CHECK(outputs.size() == inputs.size());
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        FUZZ_CHECK(outputs[i].end == inputs[i].end);
        FUZZ_CHECK(outputs[i].text.starts_with(inputs[i].text));
        FUZZ_CHECK(IsCellText(outputs[i].text.substr(inputs[i].text.size())));
    }
}

// With a column dropped, lines are no longer their input's, but none is added: a quoted line break counts
// as a line end here too, and a dropped field may hold some (a quote left open to the end, all of them).
void CheckNoLineAdded(std::string_view input, std::string_view output) {
    FUZZ_CHECK(PhysicalLines(output).size() <= PhysicalLines(input).size());
}

// How often each record was handed to the sink.
class RecordCounter : public somatrix::ScoreSink {
public:
    void Begin(const somatrix::RowScorer&, const std::vector<int>&) override {}
    void Take(std::uint64_t record, const somatrix::RowResults&) override {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (record >= taken.size()) taken.resize(record + 1, 0);
        ++taken[record];
    }
    std::vector<int> taken;

private:
    std::mutex mutex_;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenCaptureFiles();
    return 0;
}

// The column a user names with an option: the first field of the first line as typed there, which a
// command line can hold if it has no NUL byte.
std::string FirstHeaderField(std::string_view csv) {
    const std::string_view field = csv.substr(0, csv.find_first_of(",;\t\r\n"));
    return field.find('\0') == std::string_view::npos ? std::string(field) : std::string();
}

// The first byte picks the options: bit 0 --sentinels, bits 1 to 3 the age unit (0 to 3; 5 and 6 give
// none and --reference who or cdc-who, 7 none and --age-completed), bit 4 --height naming the first column,
// bit 5 --extrapolate, bit 6 --exact, bit 7 --height-is-length, --na 999, --na weight=99.9 and
// --correct-until 36; the last byte's bits 6 and 7 --scores cdc,flags,bp with --date-format dmy, and
// --drop '#1'; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kAgeUnits[] = {"days", "weeks", "months", "years"};
    const std::uint8_t choice = bytes[0];
    const std::string_view csv(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    std::vector<std::string> args = {"score", WriteInputFile(csv)};
    if ((choice & 1u) != 0) args.push_back("--sentinels");
    const unsigned ageChoice = (choice >> 1) & 7u;
    if (ageChoice < 4) args.push_back(std::string("--age-unit=") + kAgeUnits[ageChoice]);
    if (ageChoice == 5) args.push_back("--reference=who");
    if (ageChoice == 6) args.push_back("--reference=cdc-who");
    if (ageChoice == 7) args.push_back("--age-completed");
    if ((choice & 0x10u) != 0) args.push_back("--height=" + FirstHeaderField(csv));
    if ((choice & 0x20u) != 0) args.push_back("--extrapolate");
    if ((choice & 0x40u) != 0) args.push_back("--exact");
    if ((choice & 0x80u) != 0) {
        args.push_back("--height-is-length");
        args.push_back("--na=999,x");
        args.push_back("--na=weight=99.9");
        args.push_back("--correct-until=36");
    }
    const std::uint8_t last = bytes[size - 1];
    if ((last & 0x40u) != 0) {
        args.push_back("--scores=cdc,flags,bp");
        args.push_back("--date-format=dmy");
    }
    const bool dropping = (last & 0x80u) != 0;
    if (dropping) args.push_back("--drop=#1");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    // A file under a MiB is scored on one thread unless --threads says otherwise.
    const CapturedRun run =
        RunCaptured([&] { return somatrix::RunScoreCommand(static_cast<int>(args.size()), argv.data()); });
    somatrix::ScoreOptions options;
    if (somatrix::ParseScoreOptions(static_cast<int>(args.size()), argv.data(), options).empty()) {
        // On three threads, in parts of a few records: the same bytes, messages and status as on one.
        options.threads = 3;
        options.partInputBytes = 1 + bytes[size - 1] % 64;
        const CapturedRun parallel = RunCaptured([&] { return somatrix::RunScore(options); });
        FUZZ_CHECK(parallel.status == run.status);
        FUZZ_CHECK(parallel.output == run.output);
        FUZZ_CHECK(parallel.errors == run.errors);
        // The same bytes from memory into a sink: the same messages and status, and every record handed
        // over once, numbered from 0 without a gap.
        RecordCounter sink;
        const std::string name = somatrix::Quoted(args[1], somatrix::cli::kMaxShownPathBytes);
        options.inputPath.clear();
        const CapturedRun fromBytes = RunCaptured([&] { return somatrix::RunScoreOnBytes(options, csv, name, sink); });
        FUZZ_CHECK(fromBytes.status == run.status);
        FUZZ_CHECK(fromBytes.errors == run.errors);
        FUZZ_CHECK(fromBytes.output.empty());
        for (const int taken : sink.taken) FUZZ_CHECK(taken == 1);
    }
    FUZZ_CHECK(run.status >= 0 && run.status <= kExitUsage);
    FUZZ_CHECK(IsMessageText(run.errors));
    if (run.status == kExitUsage) {
        // Nothing reaches the output before the header is understood.
        FUZZ_CHECK(run.output.empty());
        return 0;
    }
    if (dropping) {
        CheckNoLineAdded(csv, run.output);
    } else {
        CheckRowsKept(csv, run.output);
    }
    return 0;
}
