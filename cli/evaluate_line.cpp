// evaluate_line.cpp - one formula to one line of output: the result, an empty line, or #VALUE! and a message.
#include "evaluate_line.h"

#include "formula.h"
#include "messages.h"
#include "result_writer.h"

#include <string>

namespace somatrix::cli {

bool EvaluateLine(std::string_view line, const GrowthCalculator& calculator, ResultWriter& output,
                  const char* place, std::size_t number) {
    ParsedLine parsed = ParseLine(line);
    switch (parsed.kind) {
        case LineKind::Blank:
            output.EndLine();
            return true;
        case LineKind::Call:
            output.AppendNumber(parsed.function->invoke(calculator, parsed.args));
            output.EndLine();
            return true;
        case LineKind::Error:
            break;
    }
    output.Append("#VALUE!");
    output.EndLine();
    // Written out first, so that with both streams in one file the message follows its line.
    output.Flush();
    ReportError(std::string(place) + ' ' + std::to_string(number) + ": " + parsed.error);
    return false;
}

}  // namespace somatrix::cli
