// score_command.cpp - `somatrix score`: header, mapping, then one pass over the rows in constant memory.
#include "score_command.h"

#include "column_mapping.h"
#include "commands.h"
#include "csv_header.h"
#include "csv_scanner.h"
#include "date_text.h"
#include "file_shape.h"
#include "kept_columns.h"
#include "messages.h"
#include "number_text.h"
#include "output_file.h"
#include "output_buffer.h"
#include "parallel_score.h"
#include "plain_text.h"
#include "prevalence_output.h"
#include "progress_line.h"
#include "quoted_text.h"
#include "row_loop.h"
#include "row_reader.h"
#include "row_scorer.h"
#include "score_choice.h"
#include "score_help.h"
#include "score_options.h"
#include "system.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace somatrix {
namespace {

using cli::kExitOk;
using cli::kExitRowErrors;
using cli::kExitUsage;
using cli::kMaxShownPathBytes;

// A file gets one more thread for every this many bytes, up to the machine's cores.
constexpr std::uint64_t kBytesPerThread = 1u << 20;

// Returns the exit status as well as printing, so a check can end the run with a single return
// statement. The second line points to --help, which suits a mistake in the command line.
int UsageError(const std::string& message) {
    std::fprintf(stderr, "somatrix score: %s\nTry 'somatrix score --help'.\n", message.c_str());
    return kExitUsage;
}

// Ends with the same exit status as UsageError, but without the hint at --help, since the command
// line was understood and a file could not be read or written. A script cannot tell the two apart
// by the status.
int FileError(const std::string& message) {
    std::fprintf(stderr, "somatrix score: %s\n", message.c_str());
    return kExitUsage;
}

// An empty path means that the option was not given and "-" asks for the stream by name; both are
// treated alike. Whether the stream is the input or the output depends on the caller.
bool IsStandardStream(const std::string& path) { return path.empty() || path == "-"; }

std::string DisplayPath(const std::string& path, const char* standardName) {
    return IsStandardStream(path) ? standardName : Quoted(path, kMaxShownPathBytes);
}

// How an input is read, for --columns: "(months)", "(in, as cm)".
std::string InputUnitText(const ColumnMapping& mapping, Input input) {
    // The age and its fallback column each have their own unit and their own completed mark in the
    // mapping, so the two are looked up separately here. A fallback in months that are not
    // completed gives " (months; read where the age is empty)".
    if (input == Input::Age || input == Input::AgeFallback) {
        const bool fallback = input == Input::AgeFallback;
        const char* unit = AgeUnitName(fallback ? mapping.fallbackUnit : mapping.ageUnit);
        const bool completed = fallback ? mapping.fallbackCompleted : mapping.ageCompleted;
        return std::string(" (") + unit +
               (completed ? std::string(", completed: each scored at its middle, + 0.5 (--age-exact reads them as "
                                        "exact)")
                          : std::string()) +
               (fallback ? "; read where the age is empty)" : ")");
    }
    // With an age column the dates are only a second source. Without one this test fails, and the
    // dates are described by the unit lookups below like other inputs.
    if ((input == Input::Birth || input == Input::Visit) && mapping.Has(Input::Age)) {
        return " (read where the age is empty)";
    }
    // A null unit means the input has no choice of units. It may still have a fixed one, and an
    // empty fixed name then leaves out the brackets altogether.
    const MeasureUnit* unit = mapping.Unit(input);
    if (unit == nullptr) return *InputFixedUnit(input) == '\0' ? "" : std::string(" (") + InputFixedUnit(input) + ")";
    // The first unit listed for a kind is the one the scores are computed in, so "scored in" is
    // added just where the column uses another. The order of that list therefore matters to this
    // text.
    const std::string_view base = UnitsOf(InputUnitKind(input)).front().name;
    std::string text = " (" + std::string(unit->name);
    if (unit->name != base) text += ", scored in " + std::string(base);
    // The convention matters when height is the only size column for body length. With a separate
    // length column the height needs no such explanation, and the text is just its unit.
    if (input == Input::Height && !mapping.Has(Input::Length)) {
        switch (mapping.heightConvention) {
        case HeightConvention::ByAge:
            text += "; under 24 months a recumbent length, from 24 months a stature";
            break;
        case HeightConvention::Length:
            text += "; a recumbent length at every age";
            break;
        case HeightConvention::Stature:
            text += "; a stature at every age";
            break;
        }
    }
    // Closes the bracket opened where the unit name was put in, after whatever the conversion and
    // the height convention added in between.
    return text + ")";
}

// The answer to --columns, written to standard output rather than standard error because here it
// is the result. It takes the mapping, the scorer and the decimal mark that a real run would use,
// so what it lists is what would be scored.
void PrintColumns(const std::vector<std::string>& header, const ColumnMapping& mapping, const RowScorer& scorer,
                  char delimiter, char decimalMark) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        // An unmapped input has no header column. The test has to come before the index is cast to
        // an unsigned type and used on the header.
        if (mapping.column[i] == ColumnMapping::kUnmapped) continue;
        const Input input = static_cast<Input>(i);
        const std::string label = ColumnLabel(header, static_cast<std::size_t>(mapping.column[i]));
        std::printf("%-7s %s%s\n", InputOptionName(input), label.c_str(), InputUnitText(mapping, input).c_str());
    }
    std::printf("%-7s %s-separated, decimal %s\n", "file", DelimiterName(delimiter),
                decimalMark == ',' ? "comma" : "point");
    // ScoreRows holds back this same note on standard error when --columns is given, so that it
    // appears once, here.
    if (!mapping.ageChoice.empty()) std::printf("%-7s %s\n", "note", mapping.ageChoice.c_str());
    std::printf("%-7s ", "scores");
    for (std::size_t s = 0; s < scorer.Columns().size(); ++s) {
        std::printf("%s%s", s == 0 ? "" : ",", scorer.Columns()[s].entry->name);
    }
    std::printf("\n");
}

// Messages about rows on standard error, as the rows come: the first hundred, then only counted; every
// one of them in the log, where --log gives one.
class RowMessages : public RowMessageSink {
public:
    // Neither the progress line nor the log is owned: both have to outlive this object. A null log
    // means that --log was not given.
    RowMessages(ProgressLine& progress, std::FILE* log) : progress_(progress), log_(log) {}

    // Counts first, then writes to the log, and only then applies the limit for the screen, so the
    // log receives messages the terminal no longer shows.
    void Report(std::uint64_t line, const std::string& message) override {
        ++messages_;
        if (log_ != nullptr) {
            std::fprintf(log_, "line %llu: %s\n", static_cast<unsigned long long>(line), message.c_str());
        }
        // The comparison is "greater than", so message 100 is still printed and the closing line
        // follows it below. Message 101 returns here, having reached only the count and the log.
        if (messages_ > kMaxRowMessages) return;
        // The progress line shares standard error with the messages. It is cleared first, or the
        // message would run on from its text.
        progress_.Clear();
        std::fprintf(stderr, "somatrix score: line %llu: %s\n", static_cast<unsigned long long>(line),
                     message.c_str());
        // Equality makes the closing line appear once, straight after the last message shown. It
        // is printed even if no further message ever comes.
        if (messages_ == kMaxRowMessages) {
            std::fprintf(stderr, "somatrix score: further messages not shown%s\n",
                         log_ != nullptr ? " here: the log has them all" : " (--log FILE writes them all)");
        }
    }

private:
    ProgressLine& progress_;
    std::FILE* log_;
    std::uint64_t messages_ = 0;
};

// Compares header names with score names after normalising both, so spellings that normalise alike
// count as the same column. It fills everything but the dropped columns, which
// ChooseDroppedColumns adds later. With no match the masks stay zero and Any() is false.
Replacement FindScoredColumns(const std::vector<std::string>& header, const RowScorer& scorer) {
    Replacement replacement;
    replacement.replaced.assign(header.size(), false);
    // Here -1 marks a header column that holds no score. WriteRows-style lookups may use the entry
    // as an index only after testing for it, as the loop that builds inPlaceOf does.
    replacement.scoreOfColumn.assign(header.size(), -1);
    for (std::size_t c = 0; c < header.size(); ++c) {
        const std::string name = NormaliseHeaderName(header[c]);
        for (std::size_t s = 0; s < scorer.Columns().size(); ++s) {
            if (name != NormaliseHeaderName(scorer.Columns()[s].entry->name)) continue;
            // Two header columns with the same score name both point to that score, while its bit
            // in scoresInPlace is simply set again. The score then goes into both columns and is
            // not appended as a new one.
            replacement.replaced[c] = true;
            replacement.scoreOfColumn[c] = static_cast<int>(s);
            // The mask has 64 bits, so the scorer's column index must stay below 64. The one is
            // widened before the shift because a plain int would overflow from column 31 on.
            replacement.scoresInPlace |= std::uint64_t{1} << s;
        }
    }
    return replacement;
}

}  // namespace

// Starts from the number asked for, or from the usable cores within 1 to kMaxScoreThreads, and
// lowers it to what the input can occupy. A result of 1 makes ScoreRows take the serial loop.
std::size_t ScoreThreads(const ScoreOptions& options, std::optional<std::uint64_t> size) {
    std::size_t threads =
        options.threads != 0 ? options.threads : std::clamp<std::size_t>(cli::UsableCores(), 1, kMaxScoreThreads);
    // With no known size there is nothing to lower the number by, so the starting value stands.
    if (!size) return threads;
    // At least 1, because the next line divides by it.
    const std::uint64_t partBytes = std::max<std::size_t>(options.partInputBytes, 1);
    // Rounds up: 10 bytes in parts of 4 make (10 + 3) / 4 = 3 parts. An empty input gives 0 by
    // that sum and is raised to 1, so at least one thread remains.
    const std::uint64_t parts = std::max<std::uint64_t>(1, (*size + partBytes - 1) / partBytes);
    threads = static_cast<std::size_t>(std::min<std::uint64_t>(threads, parts));
    // Only a number chosen here is held down by size; one given with --threads is limited by the
    // parts alone. An input of 2.5 MiB allows 1 + 2 = 3 threads, and one under 1 MiB allows a
    // single thread.
    if (options.threads == 0) {
        threads = static_cast<std::size_t>(std::min<std::uint64_t>(threads, 1 + *size / kBytesPerThread));
    }
    return threads;
}

namespace {

// Only 1 takes the singular, so zero reads "0 rows". The forms may carry the verb too, as in "row
// has" and "rows have", which keeps the sentence right for either count.
std::string Plural(std::uint64_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// FormatNumber fills the buffer and returns the length, which the string is built from, so no
// terminating zero is relied on.
std::string NumberText(double value) {
    char buffer[kMaxNumberText + 1];
    return std::string(buffer, FormatNumber(value, buffer));
}

// "WtBiv: 3 rows flagged as biologically implausible, 1 with WtModZ below -5, 2 above 8: their scores
// are kept". A CDC flag column that holds the WHO's flags under 24 months says both.
std::string FlaggedNote(const RowScorer& scorer, const RowScorer::Column& column, std::uint64_t low,
                        std::uint64_t high) {
    // The limits belong to the measure that the flag is based on, not to the flag column itself,
    // hence the lookup through the chart's flagMeasure.
    const ScoreColumn& entry = *column.entry;
    // A flag holds the value of the function it is read from, whose column has that function's name.
    const BivCutOffs cutOffs = scorer.CutOffs(entry.chart->flagMeasure);
    // Such a column mixes flags read from two functions, one on each side of 24 months, while low
    // and high are counted over both. The text therefore gives the totals and states the limits of
    // each function, instead of tying a count to one of them.
    if (column.under24 != nullptr) {
        const BivCutOffs who = scorer.CutOffs(column.under24->chart->flagMeasure);
        const std::string limits = "from 24 months " + std::string(entry.function->name) + " below " +
                                   NumberText(cutOffs.low) + " or above " + NumberText(cutOffs.high) +
                                   ", under 24 months " + column.under24->function->name + " below " +
                                   NumberText(who.low) + " or above " + NumberText(who.high);
        return std::string(entry.name) + ": " + Plural(low + high, "row", "rows") +
               " flagged as biologically implausible, " + std::to_string(low) + " low and " + std::to_string(high) +
               " high (" + limits + "): " + (low + high == 1 ? "its" : "their") + " scores are kept";
    }
    return std::string(entry.name) + ": " + Plural(low + high, "row", "rows") +
           " flagged as biologically implausible, " + std::to_string(low) + " with " + entry.function->name +
           " below " + NumberText(cutOffs.low) + ", " + std::to_string(high) + " above " + NumberText(cutOffs.high) + ": " +
           (low + high == 1 ? "its" : "their") + " scores are kept";
}

// What became of a file output that a failed run did not replace.
std::string UnchangedOutputNote(const ScoreOptions& options, const cli::OutputFile& output) {
    // The result begins with a colon because it is added to the end of an error message. Where the
    // output does not replace a file, as the first test shows, there is nothing to say and it is
    // empty.
    if (!output.Replaces()) return "";
    return output.TargetExisted() ? ": " + DisplayPath(options.outputPath, "") + " is left as it was"
                                  : ": no file was made";
}

// "flag limits: WhoLenHtBiv -6 and 6 (the WHO's), WhoWtHtBiv -3 and 3 (--flag-limits)": those of every flag
// column written, once --flag-limits is given.
std::string FlagLimitsNote(const RowScorer& scorer) {
    // Goes over the flag columns written and lists the limits in force for each. Limits that were
    // not changed are listed too, marked as the WHO's or the CDC's.
    std::string text;
    auto add = [&](const ScoreColumn& flag) {
        const BivCutOffs cutOffs = scorer.CutOffs(flag.chart->flagMeasure);
        // The family is only the fallback for the label: limits set by --flag-limits are named as
        // such first, whichever reference the flag belongs to.
        const bool who = flag.family == ReferenceFamily::Who;
        text += std::string(text.empty() ? "" : ", ") + flag.name + " " + NumberText(cutOffs.low) + " and " +
                NumberText(cutOffs.high) +
                (scorer.LimitsSet(flag.chart->flagMeasure) ? " (--flag-limits)" : who ? " (the WHO's)" : " (the CDC's)");
    };
    // A column that holds another flag under 24 months adds two entries, its own and that one,
    // since each can have limits of its own.
    for (const RowScorer::Column& column : scorer.Columns()) {
        if (column.entry->IsFlag()) add(*column.entry);
        if (column.under24 != nullptr && column.under24->IsFlag()) add(*column.under24);
    }
    return "flag limits, flagged below the first or above the second: " + (text.empty() ? "no flag column" : text);
}

// "HtZ, HtPercentile, HtModZ and HtBiv": the columns of the chart whose first column is chart.
std::string ChartColumnNames(const RowScorer& scorer, std::size_t chart) {
    // Columns of one chart share the index of the chart's first column, so comparing that index
    // gathers them. PrintSummary counts rows outside the ages at that same index and so names the
    // whole chart in one note.
    std::vector<const char*> names;
    for (const RowScorer::Column& column : scorer.Columns()) {
        if (column.chart == static_cast<int>(chart)) names.push_back(column.entry->name);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The first name is tested before the last, so a single name gets no separator. Two names
        // give "A and B", three give "A, B and C".
        text += std::string(i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

// "--na weight=99.9: 3 values, --na 999: 0 values": what each code given removed.
std::string MissingCodeNote(const ScoreCounts& counts, const MissingCodes& codes) {
    // The hits are counted by the position of a code in Added(), so both must keep the same order.
    // Three hits for weight=99.9 and none for 999 read "weight=99.9 3, 999 0": a code that matched
    // nothing is listed as well.
    std::string note = "values taken as missing by the codes given: ";
    for (std::size_t i = 0; i < codes.Added().size(); ++i) {
        const MissingCodes::Code& code = codes.Added()[i];
        const std::string input =
            code.input == MissingCodes::kAnyInput ? "" : std::string(InputOptionName(static_cast<Input>(code.input))) + "=";
        note += (i == 0 ? "" : ", ") + input + code.text + " " + std::to_string(counts.missingCodeHits[i]);
    }
    return note;
}

// The notes on where the ages came from and on the rows that had none, or no sex.
void AddAgeNotes(const ScoreCounts& counts, const ColumnMapping& mapping, const std::vector<std::string>& header,
                 std::vector<std::string>& notes) {
    // The count also guards the label: a row can take its age from the fallback only where that
    // column is mapped, and the index is then valid for the header.
    if (counts.agesFromFallback != 0) {
        notes.push_back(Plural(counts.agesFromFallback, "row has its", "rows have their") + " age from " +
                        ColumnLabel(header, static_cast<std::size_t>(mapping.Column(Input::AgeFallback))) +
                        " (--age-fallback), the age column being empty");
    }
    if (counts.agesFromDates != 0) {
        notes.push_back(Plural(counts.agesFromDates, "row has its", "rows have their") +
                        " age from the dates of birth and of the visit, the age column being empty");
    }
    if (counts.rowsWithoutSex != 0) {
        notes.push_back(Plural(counts.rowsWithoutSex, "row has", "rows have") +
                        " no sex that could be read: the scores that need one are empty");
    }
    if (counts.rowsWithoutAge != 0) {
        notes.push_back(Plural(counts.rowsWithoutAge, "row has", "rows have") +
                        " no age that could be read: the scores that need one are empty");
    }
}

// complete: false where the run stopped early; the counts are then of the part read, and say so.
void PrintSummary(const ScoreCounts& counts, std::uint64_t lines, std::uint64_t blankLines, const RowScorer& scorer,
                  const std::vector<std::string>& header, const ColumnMapping& mapping, const MissingCodes& codes,
                  bool complete) {
    // The notes are gathered before anything is printed, because the line on how much was read
    // appears in a complete run only if there is a note to follow it. A complete run with no notes
    // and no warnings is silent.
    std::vector<std::string> notes;
    if (blankLines != 0) {
        notes.push_back(Plural(blankLines, "blank line", "blank lines") + " before the header, kept as they are");
    }
    if (counts.unreadableRows != 0) {
        notes.push_back(Plural(counts.unreadableRows, "row has", "rows have") +
                        " fields that could not be read: the scores that need them are empty");
    }
    if (counts.malformedRows != 0) {
        notes.push_back(Plural(counts.malformedRows, "record has", "records have") +
                        " another number of fields than the header: " +
                        (counts.malformedRows == 1 ? "its" : "their") + " scores are all empty");
    }
    if (counts.longQuotedRows != 0) {
        notes.push_back(Plural(counts.longQuotedRows, "record holds", "records hold") +
                        " a quoted field over more than " + std::to_string(kMaxQuotedLineBreaks) +
                        " line breaks, the first from line " + std::to_string(counts.firstLongQuoteOpen) +
                        " to line " + std::to_string(counts.firstLongQuoteClose) + ": is a quote left open?");
    }
    if (counts.unclosedQuoteLine != 0) {
        notes.push_back("the quoted field that opens on line " + std::to_string(counts.unclosedQuoteLine) +
                        " never closes: the lines from there to the end are one record, kept without scores");
    }
    if (counts.implausibleRows != 0) {
        notes.push_back(Plural(counts.implausibleRows, "row holds", "rows hold") +
                        " a value no person has (0 or below; height or length over 250 cm, weight over 300 kg, "
                        "and the like; an age below 0 or over 130 years), first on line " +
                        std::to_string(counts.firstImplausibleLine) + ": those values were taken as missing");
    }
    // Depends on codes having been given, not on their hits, so a run with added codes prints its
    // counts even when they are all zero.
    if (!codes.Added().empty()) notes.push_back(MissingCodeNote(counts, codes));
    AddAgeNotes(counts, mapping, header, notes);
    if (counts.correctedRows != 0) {
        notes.push_back(Plural(counts.correctedRows, "row was", "rows were") +
                        " scored at the age corrected for preterm birth (CorrectedAgeMonths)");
    }
    if (counts.pretermRows != 0) {
        notes.push_back(Plural(counts.pretermRows, "row is", "rows are") +
                        " before term-equivalent age: scored on the INTERGROWTH-21st postnatal preterm standard, "
                        "the growth charts empty");
    }
    if (counts.beforeTermUnscored != 0) {
        notes.push_back(Plural(counts.beforeTermUnscored, "row is", "rows are") +
                        " before term-equivalent age at a postmenstrual age outside 27 to 64 weeks: left empty");
    }
    // The index here is that of a chart's first column, which is where the rows outside its ages
    // are counted. The count is of rows and not of empty cells, however many columns the chart
    // has.
    for (std::size_t i = 0; i < scorer.Columns().size(); ++i) {
        if (counts.outsideAges[i] == 0) continue;
        const ScoreColumn& entry = *scorer.Columns()[i].entry;
        notes.push_back(ChartColumnNames(scorer, i) + ": " + Plural(counts.outsideAges[i], "row is", "rows are") +
                        " outside the ages of the reference, " + entry.populationText + ": left empty" +
                        (entry.agesFixed ? "" : " (--extrapolate scores them)"));
    }
    // Unlike the ages, the flags are counted by the flag column's own index, since each flag
    // column has limits of its own.
    for (std::size_t i = 0; i < scorer.Columns().size(); ++i) {
        if (counts.flaggedLow[i] + counts.flaggedHigh[i] == 0) continue;
        notes.push_back(FlaggedNote(scorer, scorer.Columns()[i], counts.flaggedLow[i], counts.flaggedHigh[i]));
    }
    if (!scorer.FlagLimits().empty()) notes.push_back(FlagLimitsNote(scorer));
    if (counts.oedemaRows != 0) {
        notes.push_back(Plural(counts.oedemaRows, "row has", "rows have") +
                        " oedema: weight-for-age, weight-for-length/height and BMI-for-age (with their percentiles "
                        "and flags) are left empty for " + (counts.oedemaRows == 1 ? "it" : "them") +
                        ", as the WHO does");
    }
    // One of the two counts may be zero; the sentence gives both once either adjustment was made.
    if (counts.positionRaised + counts.positionLowered != 0) {
        notes.push_back("by the position column, " + Plural(counts.positionRaised, "standing height", "standing heights") +
                        " before day 731 scored 0.7 cm longer as recumbent length, and " +
                        Plural(counts.positionLowered, "lying length", "lying lengths") +
                        " from day 731 0.7 cm shorter as standing height");
    }
    if (counts.positionSetAside != 0) {
        notes.push_back(Plural(counts.positionSetAside, "standing height", "standing heights") +
                        " under 9 months (before day 274) taken as of unknown position, as the WHO does: "
                        "WhoPositionFlag is 1");
    }
    // A run that failed says so before the notes, even if there are none, because its counts would
    // otherwise pass for those of the whole file.
    if (!complete) {
        std::fprintf(stderr,
                     "somatrix score: stopped after %s, the header and %s: the counts below are of that part only\n",
                     Plural(lines, "line", "lines").c_str(), Plural(counts.rows, "record", "records").c_str());
    } else if (!notes.empty()) {
        std::fprintf(stderr, "somatrix score: %s read: the header and %s\n",
                     Plural(lines, "line", "lines").c_str(), Plural(counts.rows, "record", "records").c_str());
    }
    for (const std::string& note : notes) std::fprintf(stderr, "somatrix score: %s\n", note.c_str());
    // Warns when more than half of the rows with an age and a size are too big: 6 of 10 gives 12 >
    // 10, while 5 of 10 does not. Multiplying avoids a division, and with no such rows 0 > 0 is
    // false. The column is named in the text, so it has to be mapped.
    if (counts.rowsTooBigForAge * 2 > counts.rowsWithAgeAndSize && mapping.Has(Input::Age)) {
        std::fprintf(stderr,
                     "somatrix score: warning: %llu of %llu rows are under 24 months by the age column %s, read "
                     "in %s, yet over 100 cm or 25 kg: is the age in years? (--age-unit years)\n",
                     static_cast<unsigned long long>(counts.rowsTooBigForAge),
                     static_cast<unsigned long long>(counts.rowsWithAgeAndSize),
                     ColumnLabel(header, static_cast<std::size_t>(mapping.Column(Input::Age))).c_str(),
                     AgeUnitName(mapping.ageUnit));
    }
    // The first test keeps an input without ages in years from passing as 0 == 0. Ages declared as
    // completed are left out, as they are already scored at the middle of their interval.
    if (counts.agesInYears != 0 && counts.wholeYearAges == counts.agesInYears && !mapping.ageCompleted) {
        std::fprintf(stderr,
                     "somatrix score: warning: every age of %s is a whole number of years, and no finer age is "
                     "there: the children are scored at whole years (a child of 23 months at 12); an age in "
                     "months or days, or the dates, scores them at their age\n",
                     ColumnLabel(header, static_cast<std::size_t>(mapping.Column(Input::Age))).c_str());
    }
}

// Dates with the month and day before the year (05/07/2019) in the rows read ahead, where --date-format
// does not give their order: an error naming the first and the option, before anything is written, with
// the order a day past the 12th shows where one does.
std::string CheckDateOrder(std::string_view rows, std::uint64_t firstLine, char delimiter,
                           const std::vector<std::string>& header, const ColumnMapping& mapping) {
    // A second scanner reads the buffered rows, with no file behind it and an output that is
    // thrown away. The main scanner keeps its place, and the rows are read again for scoring.
    OutputBuffer ignored;
    CsvScanner scanner(rows, nullptr, firstLine, ignored);
    scanner.SetDelimiter(delimiter);
    std::vector<int> slotOfColumn(header.size(), -1);
    // Both columns are used as indexes just below, so both have to be mapped. The caller goes in
    // only where mapping.HasDates() holds.
    const int columns[2] = {mapping.Column(Input::Birth), mapping.Column(Input::Visit)};
    slotOfColumn[static_cast<std::size_t>(columns[0])] = 0;
    slotOfColumn[static_cast<std::size_t>(columns[1])] = 1;
    // Two slots are enough: 0 for the date of birth, 1 for that of the visit. Columns left at -1
    // are passed over by the scanner without being kept.
    scanner.CaptureColumns(std::move(slotOfColumn), 2);
    std::string first;
    bool dayFirst = false;
    bool monthFirst = false;
    CsvRecordEnd end;
    // A record without a line end may have been cut where the buffer stops, and half a date could
    // be misjudged. The loop ends there without looking at it.
    while (scanner.Next(end) && end.terminator != RecordTerminator::None) {
        for (std::size_t slot = 0; slot < 2; ++slot) {
            const std::string_view text = TrimSpaces(scanner.Captured(slot).text);
            std::int64_t day = 0;
            // Only a date that cannot be read without knowing the order matters here. Every other
            // result, a readable date or no date at all, is passed over.
            if (ReadDate(text, DateFormat::Unset, day) != DateRead::NeedsFormat) continue;
            if (first.empty()) {
                first = "line " + std::to_string(end.startLine) + ", column " +
                        ColumnLabel(header, static_cast<std::size_t>(columns[slot])) + ": " + Quoted(text);
            }
            std::int64_t ignoredDay = 0;
            // Reading each date both ways shows what the order can be. 17/05/2019 fails as month
            // first and so sets dayFirst; 05/17/2019 fails as day first and sets monthFirst;
            // 05/07/2019 reads both ways and sets neither.
            dayFirst = dayFirst || ReadDate(text, DateFormat::Mdy, ignoredDay) == DateRead::NotADate;
            monthFirst = monthFirst || ReadDate(text, DateFormat::Dmy, ignoredDay) == DateRead::NotADate;
        }
        // The scanner copies each record to this output. Emptying it after each one keeps the
        // copies from piling up.
        ignored.Clear();
    }
    if (first.empty()) return "";
    // The two are equal when no date gave the order away, or when the rows contradict each other.
    // In both cases no order is suggested, and the user has to decide.
    const char* seen = dayFirst == monthFirst ? "" : dayFirst ? " (a day past the 12th comes first: dmy?)"
                                                               : " (a day past the 12th comes second: mdy?)";
    return "dates with the month and day before the year, first on " + first +
           ": give their order with --date-format mdy (05/17/2019) or dmy (17/05/2019)" + seen;
}

}  // namespace

namespace {

// What a run reads: the open input, its size where it is known, and its name in messages; and where its
// scores go in place of the output, or null.
struct ScoreInput {
    // Stays with the caller, which closes it after ScoreRows returns.
    std::FILE* file;
    // Used only to choose the number of threads; reading goes on to the end of the file whatever
    // it says.
    std::optional<std::uint64_t> size;
    std::string name;
    ScoreSink* sink;
};

// Declared ahead because the entry points below call it, while its body stands in the last unnamed
// namespace. It returns the exit status of the command.
int ScoreRows(const ScoreOptions& options, const ScoreInput& input);

}  // namespace

// A faulty command line ends here, before any file is opened.
int RunScoreCommand(int argc, char** argv) {
    ScoreOptions options;
    const std::string usageError = ParseScoreOptions(argc, argv, options);
    if (!usageError.empty()) return UsageError(usageError);
    return RunScore(options);
}

int RunScoreCommandOnBytes(int argc, char** argv, std::string_view bytes, const std::string& inputName,
                           ScoreSink& sink) {
    ScoreOptions options;
    const std::string usageError = ParseScoreOptions(argc, argv, options);
    if (!usageError.empty()) return UsageError(usageError);
    return RunScoreOnBytes(options, bytes, inputName, sink);
}

int RunScoreOnBytes(const ScoreOptions& options, std::string_view bytes, const std::string& inputName,
                    ScoreSink& sink) {
    // Both ends are already fixed by the caller, so an option that names an input or output, or
    // asks for something other than scores, is refused rather than ignored. An output path of "-"
    // is refused too, as it is not empty.
    if (!options.inputPath.empty() || !options.outputPath.empty() || options.help || options.showColumns) {
        return UsageError("the rows come from " + inputName +
                          " and the scores go back with them: no input file, -o, --columns or --help here");
    }
    std::FILE* input = cli::OpenBytes(bytes);
    // The error text is taken from errno at once, before another call can change it.
    if (input == nullptr) return FileError("cannot read " + inputName + ": " + std::strerror(errno));
    // The size is known exactly here, so the number of threads follows from it as for a regular
    // file.
    const int status = ScoreRows(options, {input, bytes.size(), inputName, &sink});
    std::fclose(input);
    return status;
}

// Help is answered before the input is touched, so it works with no file and does not wait on
// standard input.
int RunScore(const ScoreOptions& options) {
    if (options.help) {
        std::fputs(ScoreHelpText().c_str(), stdout);
        return kExitOk;
    }

    std::FILE* input = stdin;
    if (!IsStandardStream(options.inputPath)) {
        // Binary mode keeps the platform from translating line ends, which are to be written back
        // as they came.
        input = std::fopen(options.inputPath.c_str(), "rb");
        if (input == nullptr) return FileError(cli::FileErrorMessage("cannot open", options.inputPath, errno));
    }
    // Closes the file on whichever return is taken below, and leaves standard input open, since it
    // was not opened here.
    struct InputCloser {
        std::FILE* file;
        ~InputCloser() {
            if (file != stdin) std::fclose(file);
        }
    } inputCloser{input};

    return ScoreRows(options, {input, cli::RegularFileSize(input), DisplayPath(options.inputPath, "standard input"),
                               nullptr});
}

namespace {

// The order of the steps is the contract: whatever can be refused is checked before the output is
// opened. Then come the header, the rows and the commit, and the prevalence table last. A return
// before the open leaves an existing output as it was.
int ScoreRows(const ScoreOptions& options, const ScoreInput& scoreInput) {
    std::FILE* const input = scoreInput.file;
    const std::string& inputName = scoreInput.name;
    // The comparison is with the open input itself, so another spelling of its path is caught too.
    // Writing any of these onto the input would destroy rows still to be read. Standard streams
    // have no path to compare.
    for (const std::string* path : {&options.outputPath, &options.prevalencePath, &options.reportPath}) {
        if (!IsStandardStream(*path) && cli::IsSameFile(input, *path)) {
            return FileError("will not write the output onto the input " + DisplayPath(*path, ""));
        }
    }

    // Nothing is attached to this buffer yet, so what the scanner copies of the header is held in
    // memory. It can still be discarded or rewritten until the output is opened.
    OutputBuffer output;
    CsvScanner scanner(input, output);
    CsvHeader csvHeader;
    const std::string headerError = ReadCsvHeader(scanner, output, inputName, options.delimiter, "score", csvHeader);
    if (!headerError.empty()) return FileError(headerError);
    const char delimiter = csvHeader.delimiter;
    const CsvRecordEnd& headerEnd = csvHeader.end;
    const std::vector<std::string>& header = csvHeader.names;
    const bool byteOrderMark = csvHeader.byteOrderMark;
    // Blank lines before the header are written as they came, and counted.
    const std::uint64_t blankLines = csvHeader.blankLinesBefore.size();
    // Kept apart from the output because the header may have to be written anew without dropped
    // columns, and these lines must then go in front of it again.
    OutputBuffer leadingLines;
    for (RecordTerminator terminator : csvHeader.blankLinesBefore) WriteTerminator(leadingLines, terminator);

    ColumnMapping mapping;
    const std::string mappingError = MapColumns(header, options.columns, mapping);
    if (!mappingError.empty()) return UsageError(mappingError);
    // With --columns the note is part of the listing, so it is not printed here as well.
    if (!mapping.ageChoice.empty() && !options.showColumns) {
        std::fprintf(stderr, "somatrix score: note: %s\n", mapping.ageChoice.c_str());
    }
    // A column that merely resembles an input is left unread, and the run goes on with a warning.
    // For an age the warning also asks for the unit, because the name does not give one.
    for (std::size_t i = 0; i < kInputCount; ++i) {
        if (mapping.lookalike[i] == ColumnMapping::kUnmapped) continue;
        const char* option = InputOptionName(static_cast<Input>(i));
        std::fprintf(stderr, "somatrix score: warning: no %s column: %s is not taken for one%s; name it with --%s%s\n",
                     option, ColumnLabel(header, static_cast<std::size_t>(mapping.lookalike[i])).c_str(),
                     static_cast<Input>(i) == Input::Age ? ", as its name gives no unit" : "", option,
                     static_cast<Input>(i) == Input::Age ? " and --age-unit" : " if it is one");
    }
    // Without an option the mark is judged from the rows read ahead. Peek leaves them in the
    // scanner, to be scored later.
    const char decimalMark =
        options.decimalMark != 0 ? options.decimalMark : DetectDecimalMark(scanner.Peek(), delimiter);
    // With a comma in both roles, 12,5 could be one number or two fields, so the run stops rather
    // than guess.
    if (delimiter == ',' && decimalMark == ',') {
        return UsageError("a comma-separated file cannot have a decimal comma: give --delimiter too");
    }
    // Only the rows already in the buffer are looked at, so this works on a stream that cannot be
    // read twice. A given --date-format settles the order and skips the check.
    if (options.dateFormat == DateFormat::Unset && mapping.HasDates()) {
        const std::string dateError = CheckDateOrder(scanner.Peek(), scanner.NextLine(), delimiter, header, mapping);
        if (!dateError.empty()) return UsageError(dateError);
    }
    CellStyle style;
    style.keepSentinels = options.keepSentinels;
    style.extrapolate = options.extrapolate;
    style.exact = options.exact;
    // The delimiter and decimal mark are those found in the file or given for it, so the new cells
    // match the ones already there.
    style.delimiter = delimiter;
    style.decimalMark = decimalMark;
    style.reference = options.reference;
    style.flagLimits = options.flagLimits;
    // The names asked for are checked before the scorer is built, because the scorer would simply
    // find no column for an unknown one.
    const std::string choiceError = CheckScoreChoice(options.scores);
    if (!choiceError.empty()) return UsageError(choiceError);
    // A null filter leaves in every score that applies to the mapped columns; otherwise
    // IsChosenScore picks them by the names given.
    const RowScorer scorer(mapping, style, options.scores.empty() ? nullptr : IsChosenScore, &options.scores);
    // Stops before the test for existing score columns, so --columns also works on a file that has
    // been scored already.
    if (options.showColumns) {
        PrintColumns(header, mapping, scorer, delimiter, decimalMark);
        return kExitOk;
    }
    // Has to come before the general test below, which would otherwise blame the header when the
    // choice of scores is the cause.
    if (scorer.Columns().empty() && !options.scores.empty()) {
        return UsageError("none of the scores --scores asks for applies to the columns found (--columns shows them)");
    }
    if (scorer.Columns().empty()) {
        return UsageError("no score applies: the header names none of the inputs the scores need (read as " +
                          std::string(DelimiterName(delimiter)) + "-separated, " +
                          Plural(header.size(), "column", "columns") + "; --columns shows what was found)");
    }
    Replacement replacement = FindScoredColumns(header, scorer);
    // Existing score columns are overwritten only on request. The message lists all of them, so
    // the user can see what --replace would change.
    if (replacement.Any() && !options.replace) {
        std::string names;
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (replacement.replaced[c]) names += (names.empty() ? "" : ", ") + ColumnLabel(header, c);
        }
        return UsageError("the file has score columns already (" + names +
                          "): is it scored? --replace writes the new scores into those columns");
    }
    std::vector<bool> headerCut(header.size(), false);
    // The scanner still stands on the header, with one slot to each column, so this has to be read
    // before it goes on to the rows.
    for (std::size_t c = 0; c < header.size(); ++c) headerCut[c] = scanner.Captured(c).truncated;
    const std::string keepError =
        ChooseDroppedColumns(header, headerCut, options.keepColumns, options.dropColumns, replacement);
    if (!keepError.empty()) return UsageError(keepError);
    // Columns to drop are known only now, after the scanner has copied the whole header to the
    // buffer, so the copy is discarded and built again.
    if (replacement.AnyDropped()) {
        // The header held so far is written again without the dropped names; the byte-order mark stays.
        output.Clear();
        if (byteOrderMark) output.Write(kByteOrderMark);
        output.Write(leadingLines.Held());
        // The line end is not written here: the headings of the new scores still have to follow on
        // the same line.
        WriteKeptHeader(header, replacement, delimiter, output);
    }

    // The log is opened before the output, so that a log that cannot be written leaves the output as it was.
    struct LogFile {
        // Closed on every return below. It is declared before the messages object that uses the
        // pointer, and so outlives it.
        std::FILE* file = nullptr;
        ~LogFile() {
            if (file != nullptr) std::fclose(file);
        }
    } log;
    if (!options.logPath.empty()) {
        // Tested before the open below, since opening for writing empties the file.
        if (cli::IsSameFile(input, options.logPath)) {
            return FileError("will not write the log onto the input " + DisplayPath(options.logPath, ""));
        }
        if (options.logPath == options.outputPath) return UsageError("--log and -o name the same file");
        log.file = std::fopen(options.logPath.c_str(), "w");
        if (log.file == nullptr) return FileError(cli::FileErrorMessage("cannot write the log", options.logPath, errno));
    }

    ReadSettings settings;
    // A mark given is the only one read; one found in the rows leaves the other possible.
    settings.marks = DecimalMarks{decimalMark, delimiter != ',' && options.decimalMark == 0};
    settings.missing = options.missingCodes;
    settings.dateFormat = options.dateFormat;
    settings.positions = options.positionCodes;
    // Copied because the settings are moved into the reader on the next line, and the prevalence
    // setup needs the marks after that.
    const DecimalMarks marks = settings.marks;
    const RowReader reader(mapping, header.size(), std::move(settings));
    // Before the output is opened: a usage error leaves an existing output file as it was.
    PrevalenceSetup prevalence;
    const std::string prevalenceError = PreparePrevalence(options, header, scorer, reader, marks, prevalence);
    if (!prevalenceError.empty()) return UsageError(prevalenceError);

    // With a sink no output is opened: what the scanner copies of the header stays in the buffer.
    cli::OutputFile outputFile;
    // Made only when there is an output to write. It is declared after the buffer and so destroyed
    // before it, which is why the buffer must be flushed explicitly once the rows are done.
    std::optional<BlockWriter> writer;
    if (scoreInput.sink == nullptr) {
        if (const int error = outputFile.Open(options.outputPath); error != 0) {
            return FileError(cli::FileErrorMessage(outputFile.WhatFailed(), options.outputPath, error));
        }
        writer.emplace(outputFile.Descriptor(), outputFile.Replaces());
        output.Attach(*writer);
        // Scores that go into existing columns have their headings in the header already, so the
        // mask leaves them out and only the new ones are added.
        scorer.WriteHeaderCells(output, replacement.scoresInPlace);
        // Written after the added headings, so that they belong to the header line and end as it
        // did.
        WriteTerminator(output, headerEnd.terminator);
    } else {
        // Turns the lookup round, from score to header column. With scoreOfColumn {-1, 2, 0} and
        // three scores it becomes {2, -1, 1}: score 0 stands in column 2, score 1 in none. If a
        // name occurs twice, the later column is the one kept.
        std::vector<int> inPlaceOf(scorer.Columns().size(), -1);
        for (std::size_t c = 0; c < header.size(); ++c) {
            const int score = replacement.scoreOfColumn[c];
            if (score >= 0) inPlaceOf[static_cast<std::size_t>(score)] = static_cast<int>(c);
        }
        // The sink learns the columns before it receives the first record.
        scoreInput.sink->Begin(scorer, inPlaceOf);
    }

    // Holds references and pointers only, so the header, reader, scorer, replacement and
    // prevalence setup have to stay in place until the last row is scored.
    RowSetup setup{header, reader, scorer, replacement, delimiter};
    setup.sink = scoreInput.sink;
    // Stays null without a prevalence table. That same null later tells that there is no table to
    // write.
    std::unique_ptr<PrevalenceSums> sums;
    if (prevalence.plan != nullptr) {
        setup.prevalence = prevalence.plan.get();
        setup.slotOfColumn = &prevalence.slotOfColumn;
        setup.slotCount = prevalence.slotCount;
        sums = std::make_unique<PrevalenceSums>(*prevalence.plan);
    }
    // Not over rows that go to the same terminal.
    const bool showProgress =
        cli::IsTerminal(stderr) && !(IsStandardStream(options.outputPath) && cli::IsTerminal(stdout));
    ProgressLine progress(stderr, showProgress);
    RowMessages messages(progress, log.file);
    ScoreCounts counts;
    const std::size_t threads = ScoreThreads(options, scoreInput.size);
    // Starts with the lines read so far, those up to the end of the header, and is filled in by
    // whichever way the rows are read.
    ParallelEnd end{scanner.Lines(), false};
    // What the scanner has read beyond the header is where the parts begin.
    const bool parallel = threads > 1 && ScoreInParallel(setup, {threads, options.partInputBytes},
                                                         std::string(scanner.Peek()), input, scanner.NextLine(),
                                                         output, messages, progress, counts, end, sums.get());
    // False with a single thread or when ScoreInParallel declines. It was given a copy of the
    // bytes read ahead, so the scanner still has them and the serial loop starts at the first row.
    if (parallel) {
        // A read error met by the scanner while it was filling its buffer counts as well, not just
        // one met while reading the parts.
        end.readFailed = end.readFailed || scanner.ReadFailed();
    } else {
        // Must come after the header has been dealt with, as it changes which fields the scanner
        // keeps.
        PrepareScanner(setup, scanner);
        ScoreRecords(setup, scanner, output, messages, &progress, counts, sums.get());
        end = {scanner.Lines(), scanner.ReadFailed()};
    }

    // The last rows may still be in the buffer, and a full disk can show only now, so this comes
    // before asking whether the output failed.
    output.Flush();
    progress.Finish(counts.rows);
    // A run that did not read or write everything replaces no file, and its counts are of the part read.
    const int writeError = output.Failed() ? output.Error() : 0;
    const bool complete = !end.readFailed && !output.Failed();
    const std::string unchanged = UnchangedOutputNote(options, outputFile);
    // The file takes the place of the old one only after everything was read and written. If the
    // commit itself fails, the new file is abandoned like that of an incomplete run.
    const int commitError = complete ? outputFile.Commit() : 0;
    if (!complete || commitError != 0) outputFile.Abandon();
    // Printed for a failed run too, ahead of the error, and marked there as covering only the part
    // read.
    PrintSummary(counts, end.lines, blankLines, scorer, header, mapping, options.missingCodes,
                 complete && commitError == 0);
    // Reported before a write error, so a run with both names the input as the cause.
    if (end.readFailed) {
        return FileError("cannot read " + inputName + " to its end" + unchanged);
    }
    if (output.Failed() || commitError != 0) {
        const std::string target = DisplayPath(options.outputPath, "standard output");
        // An error of 0 means that no system reason is known, and the message then goes without
        // one.
        const int error = output.Failed() ? writeError : commitError;
        return FileError("cannot write " + target + (error != 0 ? std::string(": ") + std::strerror(error) : "") +
                         unchanged);
    }
    // Reached only once the scores are complete and in place. If the table then cannot be written,
    // the run ends with an error, but the scored file stays.
    if (sums != nullptr) {
        const std::string note = LeftOutNote(*sums, *prevalence.plan, header);
        if (!note.empty()) std::fprintf(stderr, "somatrix score: %s\n", note.c_str());
        const std::string error = WritePrevalence(options, *prevalence.plan, *sums, header, inputName);
        if (!error.empty()) return FileError(error);
    }
    // The output is complete in both cases; the second status tells a script that some rows had
    // errors.
    return counts.rowsWithErrors == 0 ? kExitOk : kExitRowErrors;
}

}  // namespace
}  // namespace somatrix
