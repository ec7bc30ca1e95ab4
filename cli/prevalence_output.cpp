// prevalence_output.cpp - the prevalence options applied to a header, and the files written at the end.
#include "prevalence_output.h"

#include "column_mapping.h"
#include "messages.h"
#include "prevalence_csv.h"
#include "prevalence_report.h"
#include "prevalence_table.h"
#include "quoted_text.h"
#include "row_loop.h"

#include <cerrno>
#include <cstdio>

namespace somatrix {
namespace {

// Turns the design options and the header into a plan for summing rows, then turns the finished
// sums into a CSV table and a report. PreparePrevalence runs before the rows and fills the setup
// with the plan and one slot map joining the score reader's columns to the plan's. WritePrevalence
// runs after the last row, since it finishes the sums, and writes both files from the same lines.
// Errors come back as text, an empty string meaning success. LeftOutNote only reads the counts of
// rows the sample could not use.
std::string DesignText(const PrevalencePlan& plan, const std::vector<std::string>& header) {
    const DesignColumns& columns = plan.columns;
    const auto name = [&](int column) { return std::string(HeaderDisplayName(header[static_cast<std::size_t>(column)])); };
    // With a weight column "wt" and negative cluster and stratum columns the text is "weights wt,
    // each row its own sampling unit, one stratum".
    std::string text = columns.weight >= 0 ? "weights " + name(columns.weight) : "every row weighing 1";
    text += columns.cluster >= 0 ? ", clusters " + name(columns.cluster) : ", each row its own sampling unit";
    text += columns.stratum >= 0 ? " within strata " + name(columns.stratum) : ", one stratum";
    return text;
}

bool WriteText(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // fclose comes first in the test, so the file is closed even after a short write; it also
    // flushes the buffered bytes, so a full disk may show only here.
    return std::fclose(file) == 0 && written;
}

}  // namespace

std::string PreparePrevalence(const ScoreOptions& options, const std::vector<std::string>& header,
                              const RowScorer& scorer, const RowReader& reader, DecimalMarks marks,
                              PrevalenceSetup& setup) {
    if (!options.Prevalence()) {
        // Design options without a table to use them are refused rather than ignored.
        if (!options.sampleWeightColumn.empty() || !options.clusterColumn.empty() || !options.strataColumn.empty() ||
            !options.byColumns.empty() || !options.ageGroupBounds.empty()) {
            return "--sample-weight, --cluster, --strata, --by and --age-groups are for a prevalence table: "
                   "give --prevalence FILE or --report FILE";
        }
        return "";
    }
    for (const std::string* path : {&options.prevalencePath, &options.reportPath}) {
        if (*path == "-") return "--prevalence and --report write to a file, not to standard output";
        // The empty test matters: an option not given has an empty path, which would otherwise
        // match an empty outputPath.
        if (!path->empty() && *path == options.outputPath) return "the prevalence table or report would overwrite the output " + Quoted(*path);
    }
    if (!options.prevalencePath.empty() && options.prevalencePath == options.reportPath) {
        return "--prevalence and --report name the same file " + Quoted(options.reportPath);
    }
    DesignColumns columns;
    std::string error;
    // Keeps the first error: once one is set, later calls return at once. An empty name leaves
    // column as it was, so an option not given is no error.
    const auto find = [&](const char* option, const std::string& name, int& column) {
        if (name.empty() || !error.empty()) return;
        column = FindColumn(header, option, name, error);
        // Every message names the option.
        if (!error.empty() && error.rfind(option, 0) != 0) error = std::string(option) + ": " + error;
    };
    find("--sample-weight", options.sampleWeightColumn, columns.weight);
    find("--cluster", options.clusterColumn, columns.cluster);
    find("--strata", options.strataColumn, columns.stratum);
    for (const std::string& name : options.byColumns) {
        int column = -1;
        find("--by", name, column);
        // Pushed even when the name was not found, so that by and byNames keep the same indexes;
        // the error check after the loop stops a column of -1 from going further.
        columns.by.push_back(column);
        columns.byNames.push_back(column >= 0 ? std::string(HeaderDisplayName(header[static_cast<std::size_t>(column)]))
                                              : name);
    }
    if (!error.empty()) return error;
    setup.missing = std::make_unique<MissingCodes>(options.missingCodes);
    const IndicatorSet indicators(scorer);
    // Tested before the plan is built. The caller must go by the returned text, not by setup,
    // which is already partly filled here and at the slot clash below.
    if (!indicators.Applies()) {
        return "a prevalence table needs a growth Z-score (height, weight or BMI for age): none is scored";
    }
    AgeGroups ages = options.ageGroupBounds.empty() ? DefaultAgeGroups(indicators.Reference())
                                                    : AgeGroupsFromBounds(options.ageGroupBounds);
    // columns and ages are moved from here and must not be read again in this function; the codes
    // in setup.missing have to exist first.
    setup.plan = std::make_unique<PrevalencePlan>(scorer, std::move(columns), std::move(ages), marks, *setup.missing);
    setup.slotOfColumn = reader.SlotOfColumn();
    setup.slotCount = reader.SlotCount();
    // A column the reader keeps too is read twice: its slot here is a second one.
    std::vector<int> ownSlots(header.size(), -1);
    setup.plan->AddSlots(ownSlots, setup.slotCount);
    for (std::size_t c = 0; c < header.size(); ++c) {
        // The map holds one slot per column, so a shared column would lose the reader's slot and
        // its score input. For example, {-1, 0, 1} joined with own slots {2, -1, -1} gives {2, 0,
        // 1}, while an own slot at the second column is refused.
        if (ownSlots[c] >= 0 && setup.slotOfColumn[c] >= 0) {
            return "column " + ColumnLabel(header, c) + " is read as an input of the scores: it cannot be a design "
                   "or grouping column too";
        }
        if (ownSlots[c] >= 0) setup.slotOfColumn[c] = ownSlots[c];
    }
    return "";
}

std::string WritePrevalence(const ScoreOptions& options, const PrevalencePlan& plan, PrevalenceSums& sums,
                            const std::vector<std::string>& header, const std::string& inputName) {
    // Both refusals come before any file is opened, so neither path is created or truncated by
    // them.
    if (sums.OverfullColumn() >= 0) {
        return "the --by column " + Quoted(plan.columns.byNames[static_cast<std::size_t>(sums.OverfullColumn())]) +
               " has more than " + std::to_string(kMaxGroupValues) + " values: no prevalence table is written";
    }
    if (const LongDesignField& field = sums.LongField(); field.line != 0) {
        const auto column = static_cast<std::size_t>(field.column);
        // A column given under several options is reported under the first that matches: cluster,
        // then strata, then by.
        const char* option = field.column == plan.columns.cluster ? "--cluster"
                             : field.column == plan.columns.stratum ? "--strata"
                                                                    : "--by";
        return std::string(option) + " column " + ColumnLabel(header, column) + " has a value longer than " +
               std::to_string(CapturedField::kMaxCapturedBytes) + " bytes on line " + std::to_string(field.line) +
               " (values that begin alike could not be told apart): no prevalence table is written";
    }
    // The lines are drawn from finished sums, so this must stay ahead of PrevalenceLines.
    sums.Finish();
    const std::vector<PrevalenceLine> lines = PrevalenceLines(plan, sums);
    // The table goes first: if the report then fails, the table already written stays in place.
    if (!options.prevalencePath.empty() &&
        !WriteText(options.prevalencePath, PrevalenceCsv(plan.indicators.Reference(), lines))) {
        return cli::FileErrorMessage("cannot write", options.prevalencePath, errno);
    }
    if (!options.reportPath.empty()) {
        const ReportContext context{inputName, DesignText(plan, header)};
        if (!WriteText(options.reportPath, PrevalenceReport(plan, sums, lines, context))) {
            return cli::FileErrorMessage("cannot write", options.reportPath, errno);
        }
    }
    return "";
}

std::string LeftOutNote(const PrevalenceSums& sums, const PrevalencePlan& plan, const std::vector<std::string>& header) {
    const LeftOut& left = sums.Left();
    if (left.rows == 0) return "";
    std::string reasons;
    const auto reason = [&](std::uint64_t count, int column, const char* what) {
        // Returns before column is used: for an option not given it is negative, and the cast
        // would make it an index far past the header.
        if (count == 0) return;
        reasons += (reasons.empty() ? "" : ", ") + std::to_string(count) + " " + what + " in " +
                   ColumnLabel(header, static_cast<std::size_t>(column));
    };
    reason(left.weight, plan.columns.weight, "without a weight of 0 or more");
    reason(left.cluster, plan.columns.cluster, "without a cluster");
    reason(left.stratum, plan.columns.stratum, "without a stratum");
    // With 3 rows left out, 2 for the weight and 1 for the cluster, it reads "prevalence: 3 rows
    // are left out of the sample (2 without a weight ..., 1 without a cluster ...)".
    return "prevalence: " + std::to_string(left.rows) + (left.rows == 1 ? " row is" : " rows are") +
           " left out of the sample (" + reasons + ")";
}

}  // namespace somatrix
