// survey_export_test.cpp - `somatrix score` on the files survey programmes, EHRs and European sites export:
// NHANES's ages and pressures, units in the headers, codes of one column, dates as exports write them, the
// files that are no text, and the choice of the columns written.
#include "date_text.h"
#include "score_command_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace somatrix {
namespace {

// Runs the score command on small tables built inside the tests and checks its exit status, its
// output and its messages, mostly as exact text. Expected scores are computed with kCalculator and
// formatted by Text, not typed in, so a test pins which column, unit and age a cell was scored
// with, not the formulas behind it. Status 2 stands for a run stopped before writing, which
// MapErrorOf checks and reduces to its one message; status 1 for a run that met rows it could not
// read in full. The date reader is also called directly, without the command.
const GrowthCalculator kCalculator;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class SurveyExport : public ScoreCommand {
protected:
    // The message of a run that stops before writing (status 2), without its prefix and the usage hint.
    std::string MapErrorOf(const std::string& csv, std::vector<std::string> options) {
        // The checks on this run are EXPECT, not ASSERT: a fatal assertion needs a function that
        // returns void, and this one returns the message.
        const CommandRun run = Run(csv, std::move(options));
        EXPECT_EQ(run.status, 2) << run.errors;
        EXPECT_FALSE(run.outputWritten);
        const std::string prefix = "somatrix score: ";
        // The search runs backwards from the usage hint, so of several prefixed lines the last one
        // before the hint is taken. Without a hint the inner find gives npos and the whole text is
        // searched.
        const std::size_t start = run.errors.rfind(prefix, run.errors.find("\nTry "));
        // With no prefix at all the whole error text is returned, so the caller's failed
        // comparison shows what was printed instead.
        if (start == std::string::npos) return run.errors;
        const std::size_t end = run.errors.find('\n', start);
        return run.errors.substr(start + prefix.size(), end - start - prefix.size());
    }
};

// NHANES: RIDEXAGM is the age in months at the examination, the one to score body measures at; the months
// are completed months, scored at their middle as the CDC has NHANES analysts do. Whole years beside it
// scored an 11-month girl at birth.
TEST_F(SurveyExport, NhanesScoresAtTheCompletedMonthOfTheExamination) {
    // Sex code 2 is a girl, passed to the calculator as 0. The three age columns disagree on
    // purpose: 0 years, 10 months at the screening and 11 at the examination would give three
    // different scores, so the expected 11.5 (11 completed months plus half a month) shows which
    // one was read.
    const std::string csv = "SEQN,RIAGENDR,RIDAGEYR,RIDAGEMN,RIDEXAGM,BMXWT\n1,2,0,10,11,9.1\n";
    const CommandRun run = Run(csv, {"--scores", "WtZ"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "SEQN,RIAGENDR,RIDAGEYR,RIDAGEMN,RIDEXAGM,BMXWT,WtZ\n1,2,0,10,11,9.1," +
                              Text(kCalculator.WtZ(0, 11.5, 9.1)) + "\n");
    // The message is compared whole, because it must name the column chosen, those passed over and
    // the option that overrides the choice.
    EXPECT_EQ(run.errors, "somatrix score: note: the age is read from #5 'RIDEXAGM' (completed months at the "
                          "examination), the finest of the age columns; not #3 'RIDAGEYR' (completed years at the "
                          "screening), #4 'RIDAGEMN' (completed months at the screening): --age names another\n");

    // --age-exact turns the half month off: the same 11 is now scored at 11, not at 11.5.
    const CommandRun exact = Run(csv, {"--scores", "WtZ", "--age-exact"});
    EXPECT_TRUE(Contains(exact.output, "," + Text(kCalculator.WtZ(0, 11, 9.1)) + "\n")) << exact.output;
    // Without the examination's age, the screening's months are finer than the years.
    const CommandRun screening = Run("RIAGENDR,RIDAGEYR,RIDAGEMN,BMXWT\n2,0,10,9.1\n", {"--scores", "WtZ"});
    EXPECT_TRUE(Contains(screening.output, "," + Text(kCalculator.WtZ(0, 10.5, 9.1)) + "\n")) << screening.output;

    // --columns reports how each column would be read, so the half month and the note on the
    // chosen age have to appear there as well.
    const CommandRun columns = Run(csv, {"--columns"});
    EXPECT_TRUE(Contains(columns.output, "age     #5 'RIDEXAGM' (months, completed: each scored at its middle, "
                                         "+ 0.5 (--age-exact reads them as exact))\n"))
        << columns.output;
    EXPECT_TRUE(Contains(columns.output, "note    the age is read from #5 'RIDEXAGM'")) << columns.output;
    // Any other column of completed counts, on request; two columns of one unit are still not guessed between.
    const CommandRun days = Run("sex,age_days,weight\nF,400,9.1\n", {"--scores", "WtZ", "--age-completed"});
    EXPECT_TRUE(Contains(days.output, "," + Text(kCalculator.WtZ(0, 400.5 / 30.4375, 9.1)) + "\n")) << days.output;
    const CommandRun tie = Run("sex,age_months,agemos,weight\nF,4,4,9\n");
    EXPECT_EQ(tie.status, 2);
    EXPECT_TRUE(Contains(tie.errors, "columns #2 'age_months' and #3 'agemos' could both be the age column"))
        << tie.errors;
}

TEST_F(SurveyExport, WholeYearsAloneAreWarnedOf) {
    const std::string csv = "RIAGENDR,RIDAGEYR,BMXHT\n1,7,122\n2,8,128\n";
    // A warning leaves the status at 0: 7 years is scored as exactly 84 months.
    const CommandRun run = Run(csv, {"--scores", "HtZ"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(Contains(run.errors, "warning: every age of #2 'RIDAGEYR' is a whole number of years, and no finer "
                                     "age is there: the children are scored at whole years"))
        << run.errors;
    EXPECT_TRUE(Contains(run.output, "1,7,122," + Text(kCalculator.HtZ(1, 84, 122)) + "\n")) << run.output;
    // Taken as completed years, each is scored at its middle and nothing is warned of.
    const CommandRun completed = Run(csv, {"--scores", "HtZ", "--age-completed"});
    EXPECT_EQ(completed.errors, "");
    EXPECT_TRUE(Contains(completed.output, "1,7,122," + Text(kCalculator.HtZ(1, 90, 122)) + "\n")) << completed.output;
    // One age with a fraction is no whole-year column.
    EXPECT_FALSE(Contains(Run("sex,age_years,height\nM,7,122\nF,8.25,128\n").errors, "whole number"));
}

// An empty age lost every score though another source of it was in the row.
TEST_F(SurveyExport, AnEmptyAgeIsReadFromTheFallbackOrTheDates) {
    // Each record leaves a different source for the age: the age column, the fallback column, the
    // two dates, and nothing at all.
    const std::string header = "sex,age_months,age_days,dob,visit,weight";
    // The status stays 0 although the last record has no age: an empty age is a gap, not an
    // unreadable field. The fallback's 400 days are taken as exact, without the half day that
    // --age-completed would add. From 2020-01-01 to 2021-01-01 is 366 days, as 2020 is a leap
    // year.
    const CommandRun run = Run(header + "\nM,12,,,,10\nM,,400,,,10\nM,,,2020-01-01,2021-01-01,10\nM,,,,,10\n",
                               {"--scores", "WtZ", "--age-fallback", "age_days"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const GrowthCalculator& c = kCalculator;
    EXPECT_EQ(run.output, header + ",WtZ\nM,12,,,,10," + Text(c.WtZ(1, 12, 10)) + "\nM,,400,,,10," +
                              Text(c.WtZ(1, 400 / 30.4375, 10)) + "\nM,,,2020-01-01,2021-01-01,10," +
                              Text(c.WtZ(1, 366 / 30.4375, 10)) + "\nM,,,,,10,\n");
    // The complete text pins the order of the messages and the count for each source; the first
    // record, scored from its own age column, has no line of its own.
    EXPECT_EQ(run.errors,
              "somatrix score: 5 lines read: the header and 4 records\n"
              "somatrix score: 1 row has its age from #3 'age_days' (--age-fallback), the age column being empty\n"
              "somatrix score: 1 row has its age from the dates of birth and of the visit, the age column being "
              "empty\n"
              "somatrix score: 1 row has no age that could be read: the scores that need one are empty\n");
    // An age that cannot be read is an error, not a reason to look elsewhere.
    const CommandRun unreadable = Run("sex,age_months,age_days,weight\nM,twelve,400,10\n",
                                      {"--scores", "WtZ", "--age-fallback", "age_days"});
    EXPECT_EQ(unreadable.status, 1);
    EXPECT_TRUE(Contains(unreadable.output, "M,twelve,400,10,\n")) << unreadable.output;
    // A header without records is enough, since the unit is looked for in the column's name:
    // 'age_x' holds none.
    EXPECT_EQ(MapErrorOf("sex,age_months,age_x,weight\n", {"--age-fallback", "age_x"}),
              "the fallback age column #3 'age_x' does not say its unit: its name must end in one (age_days, "
              "age_months, RIDAGEMN...)");
}

TEST_F(SurveyExport, AByteOrderMarkBeforeAQuotedNameIsNoPartOfIt) {
    // The mark's three bytes stand before the opening quote. Read as part of the first field, they
    // would keep the quote from opening it and the name from being found as sex. The output must
    // keep the mark, the quotes and the CRLF line ends, with the added column following the same
    // line ends.
    const std::string csv = "\xEF\xBB\xBF\"sex\",\"age_months\",\"weight\"\r\n\"F\",\"30\",\"13\"\r\n";
    const CommandRun run = Run(csv, {"--scores", "WtZ"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "\xEF\xBB\xBF\"sex\",\"age_months\",\"weight\",WtZ\r\n\"F\",\"30\",\"13\"," +
                              Text(kCalculator.WtZ(0, 30, 13)) + "\r\n");
}

// "Weight (pounds)" was not found, and once named it was read as kg.
TEST_F(SurveyExport, UnitWordsInEveryHeaderAndTheirContradictions) {
    // 30 lb is about 13.6 kg. Read as 30 kg the cell would get quite another score, so a match
    // proves the conversion.
    const std::string lb = Text(kCalculator.WtZ(0, 30, 30 * 0.45359237));
    for (const char* header : {"Weight (pounds)", "weight_pounds", "weight_lbs", "Weight, lb"}) {
        // The header is written in quotes because one of the names, 'Weight, lb', holds a comma.
        const CommandRun run = Run(std::string("sex,age_months,\"") + header + "\"\nF,30,30\n", {"--scores", "WtZ"});
        EXPECT_EQ(run.status, 0) << header << run.errors;
        EXPECT_TRUE(Contains(run.output, "F,30,30," + lb + "\n")) << header << run.output;
    }
    // A column named by option says its unit too.
    const CommandRun named = Run("sex,age_months,Wt now (lbs)\nF,30,30\n", {"--scores", "WtZ", "--weight", "Wt now (lbs)"});
    EXPECT_TRUE(Contains(named.output, "F,30,30," + lb + "\n")) << named.output << named.errors;
    // 13000 g and 13 kg must give the same score, whether the unit comes from the header, as here,
    // or from --weight-unit below. The cell itself is written back as 13000, not converted.
    const CommandRun grams = Run("sex,age_months,Weight (grams)\nF,30,13000\n", {"--scores", "WtZ"});
    EXPECT_TRUE(Contains(grams.output, "F,30,13000," + Text(kCalculator.WtZ(0, 30, 13)) + "\n")) << grams.output;
    const CommandRun option = Run("sex,age_months,weight\nF,30,13000\n", {"--scores", "WtZ", "--weight-unit", "g"});
    EXPECT_TRUE(Contains(option.output, "F,30,13000," + Text(kCalculator.WtZ(0, 30, 13)) + "\n")) << option.output;
    // 43 inches are 109.22 cm.
    const CommandRun inches = Run("sex,age_months,Height (inches)\nF,60,43\n", {"--scores", "HtZ"});
    EXPECT_TRUE(Contains(inches.output, "F,60,43," + Text(kCalculator.HtZ(0, 60, 43 * 2.54)) + "\n")) << inches.output;

    // Neither side wins when the header and the option disagree: the run stops with nothing
    // written, as a wrong guess would change the scores of the whole column.
    const CommandRun contradiction = Run("sex,age_months,Weight (pounds)\nF,30,30\n", {"--weight-unit", "kg"});
    EXPECT_EQ(contradiction.status, 2);
    EXPECT_FALSE(contradiction.outputWritten);
    EXPECT_TRUE(Contains(contradiction.errors, "the weight column #3 'Weight (pounds)' says it is in lb, but "
                                               "--weight-unit is kg"))
        << contradiction.errors;
    // Saying the unit the header says is no contradiction.
    EXPECT_EQ(Run("sex,age_months,height_cm\nF,60,110\n", {"--height-unit", "cm"}).status, 0);
}

TEST_F(SurveyExport, NhanesPressureReadingsAreFoundAndNeverAveraged) {
    const GrowthCalculator& c = kCalculator;
    // A single numbered reading needs no --sbp. Eight completed years are scored at 8.5 years, or
    // 102 months. The calculator's fourth argument selects the pressure: 1 for systolic, 0 for
    // diastolic.
    const CommandRun one = Run("RIAGENDR,RIDAGEYR,BMXHT,BPXSY1,BPXDI1\n1,8,128,100,60\n",
                               {"--scores", "bp", "--age-completed"});
    ASSERT_EQ(one.status, 0) << one.errors;
    EXPECT_EQ(one.output, "RIAGENDR,RIDAGEYR,BMXHT,BPXSY1,BPXDI1,BPZ_systolic,BPZ_diastolic,BPI\n1,8,128,100,60," +
                              Text(c.BPZ(1, 102, 128, 1, 100)) + "," + Text(c.BPZ(1, 102, 128, 0, 60)) + "," +
                              Text(c.BPI(1, 102, 128, 100)) + "\n");
    // Four readings of one pressure in a row, with BPXOSY1 counted among them although its name
    // has another stem. The choice is the user's even when the values lie as close as 98 to 102.
    const std::string three = "RIAGENDR,RIDAGEYR,BMXHT,BPXSY1,BPXSY2,BPXSY3,BPXOSY1\n1,8,128,100,102,98,101\n";
    const CommandRun several = Run(three);
    EXPECT_EQ(several.status, 2);
    EXPECT_FALSE(several.outputWritten);
    EXPECT_TRUE(Contains(several.errors, "columns #4 'BPXSY1', #5 'BPXSY2', #6 'BPXSY3' and #7 'BPXOSY1' are "
                                         "numbered readings of the systolic pressure: choose the one to score with "
                                         "--sbp (as --sbp 'BPXSY1'); no average is taken"))
        << several.errors;
    // The two 102s in the expected call are different things: the first is the age in months, the
    // second the BPXSY2 reading. The other readings, 100, 98 and 101, would give another score.
    const CommandRun chosen = Run(three, {"--sbp", "BPXSY2", "--scores", "BPZ_systolic", "--age-completed"});
    EXPECT_TRUE(Contains(chosen.output, "," + Text(c.BPZ(1, 102, 128, 1, 102)) + "\n")) << chosen.output;
}

// --na 99.9 emptied a real 99.9 cm height with the 99.9 kg code, and nothing counted what it removed.
TEST_F(SurveyExport, MissingCodesOfOneColumnAreCountedEach) {
    // The first record has 99.9 in both columns, but only the weight's is a code, so the height is
    // scored. The second loses both values, to height=999 and weight=999.9. In the third the bare
    // -1, given for no particular input, empties the weight.
    const std::string csv = "sex,age_months,height,weight\nM,30,99.9,99.9\nF,31,999,999.9\nM,32,95,-1\n";
    const CommandRun run = Run(csv, {"--scores", "HtZ,WtZ", "--na", "weight=99.9,999.9", "--na", "height=999",
                                     "--na", "-1"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const GrowthCalculator& c = kCalculator;
    // A cell taken as missing is written back as it was; only its score is empty.
    EXPECT_EQ(run.output, "sex,age_months,height,weight,HtZ,WtZ\nM,30,99.9,99.9," + Text(c.HtZ(1, 30, 99.9)) +
                              ",\nF,31,999,999.9,,\nM,32,95,-1," + Text(c.HtZ(1, 32, 95)) + ",\n");
    // Each code has its own count, in the order the options gave them, so a code that removes more
    // than expected can be seen. Here each of the four matched once.
    EXPECT_EQ(run.errors, "somatrix score: 4 lines read: the header and 3 records\n"
                          "somatrix score: values taken as missing by the codes given: weight=99.9 1, "
                          "weight=999.9 1, height=999 1, -1 1\n");
    // The name before '=' must be one of the command's inputs, not merely a word that looks like
    // one.
    EXPECT_EQ(MapErrorOf(csv, {"--na", "mass=99"}),
              "--na 'mass=99': 'mass' is not an input (sex, age, birth, visit, height, length, weight, head, bmi, "
              "sbp, dbp, hr, rr)");
}

TEST(ReadDate, TheFormsExportsWrite) {
    // One text, the order it is read with, and the result wanted. The field same is null where no
    // date is expected, and that ends the check of the row early.
    struct Case {
        const char* text;
        DateFormat format;
        DateRead read;
        const char* same;  // the ISO date it is, where read
    };
    // With Unset or Ymd a year that comes last is NeedsFormat, even for 05/17/2019, where 17 can
    // only be the day. Once an order is given, a month of 17 is NotADate; the other order is not
    // tried. Single digits pass, but three digits, mixed separators, a two-digit year, a trailing
    // blank, an hour without minutes and 30 February do not.
    const Case cases[] = {
        {"2021-05-07T10:30:00", DateFormat::Unset, DateRead::Date, "2021-05-07"},
        {"2021-05-07 10:30", DateFormat::Unset, DateRead::Date, "2021-05-07"},
        {"2021-05-07T10:30:00.125+02:00", DateFormat::Unset, DateRead::Date, "2021-05-07"},
        {"2021-05-07T23:59:59Z", DateFormat::Unset, DateRead::Date, "2021-05-07"},
        {"2019-5-7", DateFormat::Unset, DateRead::Date, "2019-05-07"},
        {"2019/05/07", DateFormat::Unset, DateRead::Date, "2019-05-07"},
        {"20190507", DateFormat::Unset, DateRead::Date, "2019-05-07"},
        {"05/17/2019", DateFormat::Mdy, DateRead::Date, "2019-05-17"},
        {"17.05.2019", DateFormat::Dmy, DateRead::Date, "2019-05-17"},
        {"7-5-2019", DateFormat::Dmy, DateRead::Date, "2019-05-07"},
        {"05/17/2019", DateFormat::Unset, DateRead::NeedsFormat, nullptr},
        {"07.05.2019", DateFormat::Ymd, DateRead::NeedsFormat, nullptr},
        {"17/05/2019", DateFormat::Mdy, DateRead::NotADate, nullptr},
        {"2021-05-07T25:00", DateFormat::Unset, DateRead::NotADate, nullptr},
        {"2021-05-07T10", DateFormat::Unset, DateRead::NotADate, nullptr},
        {"2021-05-07 ", DateFormat::Unset, DateRead::NotADate, nullptr},
        {"2021-05/07", DateFormat::Unset, DateRead::NotADate, nullptr},
        {"20190230", DateFormat::Unset, DateRead::NotADate, nullptr},
        {"05/17/19", DateFormat::Mdy, DateRead::NotADate, nullptr},
        {"2019-005-07", DateFormat::Unset, DateRead::NotADate, nullptr},
        {"", DateFormat::Unset, DateRead::NotADate, nullptr},
    };
    for (const Case& c : cases) {
        std::int64_t day = 0;
        EXPECT_EQ(ReadDate(c.text, c.format, day), c.read) << c.text;
        if (c.same == nullptr) continue;
        std::int64_t iso = 0;
        // The day number is compared with that of the ISO form read by the same function, so the
        // table needs no knowledge of the day from which the numbers count. ASSERT stops here,
        // because a yardstick that cannot be read makes the comparison meaningless.
        ASSERT_EQ(ReadDate(c.same, DateFormat::Unset, iso), DateRead::Date) << c.same;
        EXPECT_EQ(day, iso) << c.text;
    }
}

// 776 of 1,907 EHR rows lost their scores to dates with a time or in a day-month order.
TEST_F(SurveyExport, DatesInTheOrderGivenAndAnAmbiguousOrderStopsTheRun) {
    // 05/07/2019 fits both orders, while 05/17/2021 fits only month first. The message may suggest
    // mdy from that, but the run still stops.
    const std::string us = "sex,dob,visit,weight\nM,05/07/2019,05/17/2021T08:00,12\n";
    const CommandRun ambiguous = Run(us);
    EXPECT_EQ(ambiguous.status, 2);
    EXPECT_FALSE(ambiguous.outputWritten);
    EXPECT_TRUE(Contains(ambiguous.errors, "dates with the month and day before the year, first on line 2, column "
                                           "#2 'dob': '05/07/2019': give their order with --date-format mdy "
                                           "(05/17/2019) or dmy (17/05/2019) (a day past the 12th comes second: "
                                           "mdy?)"))
        << ambiguous.errors;
    const double age = 741 / 30.4375;  // 2019-05-07 to 2021-05-17 are 731 + 10 days
    // The visit's time of 08:00 adds nothing to the age, which is a whole 741 days.
    const CommandRun mdy = Run(us, {"--date-format", "mdy", "--scores", "WtZ"});
    ASSERT_EQ(mdy.status, 0) << mdy.errors;
    EXPECT_TRUE(Contains(mdy.output, "," + Text(kCalculator.WtZ(1, age, 12)) + "\n")) << mdy.output;
    // The same two days written day first, with dots and semicolons: the score must equal that of
    // the month-first file, and be set off by the file's own separator.
    const CommandRun dmy = Run("sex;dob;visit;weight\nM;07.05.2019;17.05.2021;12\n", {"--date-format", "dmy",
                                                                                      "--scores", "WtZ"});
    EXPECT_TRUE(Contains(dmy.output, ";" + Text(kCalculator.WtZ(1, age, 12)) + "\n")) << dmy.output;
    // Each date that cannot be read is named with its line and column.
    const CommandRun wrong = Run("sex,dob,visit,weight\nM,2019-05-07,2021-02-30,12\n", {"--scores", "WtZ"});
    EXPECT_EQ(wrong.status, 1);
    EXPECT_TRUE(Contains(wrong.errors, "line 2: column #3 'visit': not a date")) << wrong.errors;
}

TEST_F(SurveyExport, FilesThatAreNoTextAreToldToBeSavedAsCsv) {
    // Each entry pairs a file's first bytes with the description expected in the message. The two
    // built with an explicit length end in a zero byte, which a plain string literal would lose
    // when made into a std::string.
    const std::string kinds[][2] = {
        {std::string("PK\x03\x04\x14\x00", 6), "an Excel workbook (.xlsx) or another zip archive"},
        {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", "an Excel 97-2003 workbook (.xls)"},
        {"<stata_dta><header>", "a Stata data file (.dta)"},
        {std::string("\x72\x02\x01\x00", 4), "a Stata data file (.dta)"},
        {"$FL2@(#) SPSS DATA FILE", "an SPSS data file (.sav)"},
    };
    for (const auto& kind : kinds) {
        const CommandRun run = Run(kind[0]);
        EXPECT_EQ(run.status, 2) << kind[1];
        EXPECT_FALSE(run.outputWritten);
        EXPECT_TRUE(Contains(run.errors, " is " + kind[1] + ", not a delimited text file: save it as CSV UTF-8"))
            << run.errors;
    }
    // A header over a MiB says so, and where the quote was left open.
    const CommandRun huge = Run(std::string(2000000, 'a') + "\n");
    EXPECT_TRUE(Contains(huge.errors, "is over 1 MiB without a line end: is it a delimited text file?")) << huge.errors;
    // The same length after an opening quote that is not closed: the line end then belongs to the
    // field, and the message has to point to the quote.
    const CommandRun open = Run("\"" + std::string(2000000, 'a') + "\n");
    EXPECT_TRUE(Contains(open.errors, "is over 1 MiB without a line end, inside a quoted field: is a quote left "
                                      "open?"))
        << open.errors;
}

TEST_F(SurveyExport, BlankLinesBeforeTheHeaderAndVerticalBars) {
    // One blank line ends in LF and the other in CRLF, and both come back byte for byte. They
    // count among the 4 lines read, but not as records, and the added column is joined with the
    // file's '|'.
    const CommandRun run = Run("\n\r\nsex|age_months|weight\nF|30|13\n", {"--scores", "WtZ"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, "\n\r\nsex|age_months|weight|WtZ\nF|30|13|" + Text(kCalculator.WtZ(0, 30, 13)) + "\n");
    EXPECT_EQ(run.errors, "somatrix score: 4 lines read: the header and 1 record\n"
                          "somatrix score: 2 blank lines before the header, kept as they are\n");
}

// "1186 rows are outside ... birth to 24 months" counted the rows past day 1856, once for each column.
TEST_F(SurveyExport, RowsOutsideTheAgesAreCountedAsTheWordingSaysOnceAChart) {
    // 12 months is about day 365 and 30 months about day 913, so each record lies on one chart and
    // outside the other. The length chart has two columns chosen and its one row must be counted
    // once, under both names. A row outside the ages leaves the status at 0.
    const CommandRun run = Run("sex,age_months,length,weight\nM,12,75,9.5\nM,30,90,13\n",
                               {"--reference", "who", "--scores", "WhoWtLenZ,WhoWtLenBiv,WhoWtHtZ"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "somatrix score: 3 lines read: the header and 2 records\n"
                          "somatrix score: WhoWtLenZ and WhoWtLenBiv: 1 row is outside the ages of the reference, "
                          "birth to 24 months (days 0 to 730), length 45 to 110 cm: left empty\n"
                          "somatrix score: WhoWtHtZ: 1 row is outside the ages of the reference, 24 months to 5 "
                          "years (days 731 to 1856), height 65 to 120 cm: left empty\n");
    // The blood-pressure tables are one chart for both pressures.
    const CommandRun pressure = Run("sex,age_months,height,sbp,dbp\nM,230,176,120,70\n", {"--scores", "bp"});
    EXPECT_EQ(pressure.errors, "somatrix score: 2 lines read: the header and 1 record\n"
                               "somatrix score: BPZ_systolic, BPZ_diastolic and BPI: 1 row is outside the ages of the "
                               "reference, 1 to 17 years (12 to under 216 months): left empty (--extrapolate scores "
                               "them)\n");
}

TEST_F(SurveyExport, TheLogHoldsEveryRowMessage) {
    std::string csv = "sex,age_months,weight\n";
    // 150 bad rows are more than the command prints, so the rest can be checked only in the log.
    for (int r = 0; r < 150; ++r) csv += "M,12,heavy\n";
    const CommandRun run = Run(csv, {"--log", Path("log.txt")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Contains(run.errors, "further messages not shown here: the log has them all\n")) << run.errors;
    std::string expected;
    for (int r = 0; r < 150; ++r) {
        expected += "line " + std::to_string(r + 2) + ": column #3 'weight': not a number: 'heavy'\n";
    }
    // Equality, not a search: the log holds the row messages alone, in row order, without the
    // summary.
    EXPECT_EQ(ReadFile(Path("log.txt")), expected);
    EXPECT_TRUE(Contains(Run(csv).errors, "further messages not shown (--log FILE writes them all)"));
    // Never onto the input.
    const CommandRun onto = Run(csv, {"--log", Path("in.csv")});
    EXPECT_EQ(onto.status, 2);
    EXPECT_EQ(ReadFile(Path("in.csv")), csv);
}

// With the CDC's recommendation an empty bmi cell was computed under 24 months, by the WHO, but not from 24.
TEST_F(SurveyExport, AnEmptyBmiCellIsComputedAtEveryAge) {
    // The two records differ only in the bmi cell. The empty one is scored from 13 kg at 90 cm,
    // about 16.05, and stays empty in the output; the filled one is scored at its own 16, not at a
    // recomputed value.
    const CommandRun run = Run("sex,age_months,height,weight,bmi\nM,30,90,13,\nM,30,90,13,16\n",
                               {"--reference", "cdc-who", "--scores", "BmiZ"});
    ASSERT_EQ(run.status, 0) << run.errors;
    const GrowthCalculator& c = kCalculator;
    EXPECT_EQ(run.output, "sex,age_months,height,weight,bmi,BmiZ\nM,30,90,13,," +
                              Text(c.BmiZ(1, 30, c.BmiCompute(90, 13))) + "\nM,30,90,13,16," + Text(c.BmiZ(1, 30, 16)) +
                              "\n");
}

TEST_F(SurveyExport, ScoresChosenByNameOrFamily) {
    const std::string csv = "sex,age_months,height,weight,sbp,hr\nM,60,110,19.6,105,100\n";
    // Names and families are taken in any case, and the columns come in the command's own order,
    // not the list's: BmiBiv precedes HtZ though htz was given first. The bp family adds no
    // diastolic column, as the file has none to score.
    const CommandRun run = Run(csv, {"--scores", "htz,flags,bp,rates"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n')),
              "sex,age_months,height,weight,sbp,hr,BmiBiv,HtZ,HtBiv,LenBiv,WtBiv,WtLenBiv,WtHtBiv,BPZ_systolic,BPI,HRZ");
    // bp is the Fourth Report's; bp2017 the 2017 AAP tables'.
    const CommandRun bp2017 = Run(csv, {"--scores", "BP2017"});
    ASSERT_EQ(bp2017.status, 0) << bp2017.errors;
    EXPECT_EQ(bp2017.output.substr(0, bp2017.output.find('\n')),
              "sex,age_months,height,weight,sbp,hr,BP2017Z_systolic,BP2017Percentile_systolic");
    // A flag chosen without its modified Z-score is the same flag.
    const CommandRun all = Run(csv);
    const CommandRun flag = Run(csv, {"--scores", "HtBiv"});
    // The 100 is the hr cell, last of the input columns, so the 0 after it is the flag.
    EXPECT_TRUE(Contains(flag.output, "100,0\n")) << flag.output;
    EXPECT_TRUE(Contains(all.output, ",0,")) << all.output;
    EXPECT_EQ(MapErrorOf(csv, {"--scores", "HtZ,Height"}),
              "--scores: 'Height' is neither a score column nor a family (cdc, who, bp, bp2017, rates, flags, "
              "intergrowth); somatrix score --help lists the columns");
    // The family is a known one, but nothing in it applies to this run, which names no reference.
    // That is an error, not a file written without scores.
    EXPECT_EQ(MapErrorOf(csv, {"--scores", "who"}),
              "none of the scores --scores asks for applies to the columns found (--columns shows them)");
}

// Identifying columns are left out of a file before it is shared.
TEST_F(SurveyExport, InputColumnsKeptOrDropped) {
    // The second record is one cell short of the header, with no weight. It is filled up with an
    // empty cell in the output and makes the status 1.
    const std::string csv = "id,\"name, given\",sex,age_months,weight\n1,\"Doe, J\",M,12,9.5\n2,Roe,F,13\n";
    const std::string wtz = Text(kCalculator.WtZ(1, 12, 9.5));
    // A list is split at its commas: a name that holds one is named by its position.
    EXPECT_EQ(MapErrorOf(csv, {"--drop", "id,name, given"}), "--drop: no column named 'name'");
    CommandRun run = Run(csv, {"--drop", "#1,#2", "--scores", "WtZ"});
    ASSERT_EQ(run.status, 1) << run.errors;
    EXPECT_EQ(run.output, "sex,age_months,weight,WtZ\nM,12,9.5," + wtz + "\nF,13,,\n");
    // Sex and weight are not kept, yet the score is the same: --keep and --drop choose what is
    // written, not what is read. The name and the cell that hold commas keep their quotes.
    run = Run(csv, {"--keep", "#2,age_months", "--scores", "WtZ"});
    EXPECT_EQ(run.output, "\"name, given\",age_months,WtZ\n\"Doe, J\",12," + wtz + "\nRoe,13,\n");
    run = Run(csv, {"--drop", "weight", "--scores", "WtZ"});
    EXPECT_EQ(run.output, "id,\"name, given\",sex,age_months,WtZ\n1,\"Doe, J\",M,12," + wtz + "\n2,Roe,F,13,\n");
    EXPECT_EQ(MapErrorOf(csv, {"--keep", "#9"}), "--keep '#9': the header has 5 columns, numbered from #1");
    EXPECT_EQ(MapErrorOf(csv, {"--drop", "id", "--keep", "sex"}), "give --keep or --drop, not both");
    EXPECT_EQ(MapErrorOf("weight,sex,age_months\n", {"--keep", "nothing"}), "--keep: no column named 'nothing'");
}

TEST_F(SurveyExport, HelpDocumentsTheNewRulesAndOptions) {
    const CommandRun run = RunArguments({"score", "--help"});
    EXPECT_EQ(run.status, 0);
    // These are literal pieces of the help, so rewording it can fail the test; "cdc,\n" even fixes
    // where a line breaks.
    for (const char* text : {"RIDEXAGM", "--age-completed", "--age-exact", "--age-fallback", "--date-format",
                             "mdy", "20190507", "--na INPUT=CODE", "weight=99.9,999.9", "--log FILE", "--scores LIST",
                             "--keep LIST", "--drop LIST", "cdc,\n", "BPXSY1", "no average is taken", "pounds",
                             ".xlsx", "CSV UTF-8", "1 MiB", "Blank lines before the header", "'|'",
                             "Example (NHANES", "(1 +- 2 L S)^(1/L)", "once for each chart"}) {
        EXPECT_TRUE(Contains(run.output, text)) << text;
    }
}

}  // namespace
}  // namespace somatrix
