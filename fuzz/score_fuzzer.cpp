// score_fuzzer.cpp - `somatrix score` on an arbitrary CSV file: every input line comes out unchanged and in
// order, with only score cells added, and every message is readable text.
#include "captured_run.h"
#include "fuzz_check.h"

#include "score_command.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace somatrix::fuzz;

constexpr int kExitUsage = 2;

bool IsCellText(std::string_view text) {
    for (char ch : text) {
        const bool ok = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                        ch == '.' || ch == ',' || ch == '-' || ch == '+' || ch == '_';
        if (!ok) return false;
    }
    return true;
}

bool IsMessageText(std::string_view text) {
    for (char ch : text) {
        if ((static_cast<unsigned char>(ch) < 0x20 && ch != '\n') || ch == 0x7F) return false;
    }
    return true;
}

// Each output line is its input line, the CR of a CRLF ending kept last, with score cells (or the
// empty cells of a padded short row) put in front of that ending. A CR not followed by LF is text.
void CheckRowsKept(std::string_view input, std::string_view output) {
    const std::vector<std::string_view> inputs = Lines(input);
    const std::vector<std::string_view> outputs = Lines(output);
    FUZZ_CHECK(outputs.size() == inputs.size());
    FUZZ_CHECK((!input.empty() && input.back() == '\n') == (!output.empty() && output.back() == '\n'));
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::string_view in = inputs[i];
        std::string_view out = outputs[i];
        const bool endsWithLf = i + 1 < inputs.size() || input.back() == '\n';
        const bool crLf = endsWithLf && !in.empty() && in.back() == '\r';
        if (crLf) {
            FUZZ_CHECK(!out.empty() && out.back() == '\r');
            in.remove_suffix(1);
            out.remove_suffix(1);
        }
        FUZZ_CHECK(out.starts_with(in));
        FUZZ_CHECK(IsCellText(out.substr(in.size())));
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OpenCaptureFiles();
    return 0;
}

// The column a user names with an option: the first field of the first line as typed there, which a
// command line can hold if it has no NUL byte.
std::string FirstHeaderField(std::string_view csv) {
    const std::string_view field = csv.substr(0, csv.find_first_of(",\n"));
    return field.find('\0') == std::string_view::npos ? std::string(field) : std::string();
}

// The first byte picks the options: bit 0 --sentinels, bits 1 to 3 the age unit, bit 4 --height naming
// the first column; the rest is the file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) return 0;
    static const char* const kAgeUnits[] = {"days", "weeks", "months", "years"};
    const std::uint8_t choice = bytes[0];
    const std::string_view csv(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    std::vector<std::string> args = {"score", WriteInputFile(csv)};
    if ((choice & 1u) != 0) args.push_back("--sentinels");
    if (((choice >> 1) & 7u) < 4) args.push_back(std::string("--age-unit=") + kAgeUnits[(choice >> 1) & 7u]);
    if ((choice & 0x10u) != 0) args.push_back("--height=" + FirstHeaderField(csv));
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    const CapturedRun run =
        RunCaptured([&] { return somatrix::RunScoreCommand(static_cast<int>(args.size()), argv.data()); });
    FUZZ_CHECK(run.status >= 0 && run.status <= kExitUsage);
    FUZZ_CHECK(IsMessageText(run.errors));
    if (run.status == kExitUsage) {
        // Nothing reaches the output before the header is understood.
        FUZZ_CHECK(run.output.empty());
        return 0;
    }
    CheckRowsKept(csv, run.output);
    return 0;
}
