// column_mapping_test.cpp - header names found by default, columns named by option, and the mapping errors.
#include "column_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace somatrix {
namespace {

// Runs MapColumns on short header rows held in memory and checks the zero-based column each input
// gets, the unit read for it, or the exact text of the error. Map is the path for headers that
// must succeed: it expects an empty error and hands back the mapping, while MapError hands back
// the message and drops the mapping. Asking and InMonths build the request and can be nested, so
// one call can name a column and give the age unit. Each call starts from a fresh ColumnMapping,
// so the tests share no state and can run in any order.
ColumnMapping Map(const std::vector<std::string>& header, const ColumnRequest& request = {}) {
    ColumnMapping mapping;
    const std::string error = MapColumns(header, request, mapping);
    EXPECT_EQ(error, "");
    return mapping;
}

// An empty result means the mapping succeeded, so a test that expects a message also fails when
// the header is accepted.
std::string MapError(const std::vector<std::string>& header, const ColumnRequest& request = {}) {
    ColumnMapping mapping;
    return MapColumns(header, request, mapping);
}

// The request keeps its column names in an array indexed by the value of Input. Only the one entry
// is set here, and the rest keep their defaults, so those inputs are still looked for by name.
ColumnRequest Asking(Input input, const char* column) {
    ColumnRequest request;
    request.column[static_cast<std::size_t>(input)] = column;
    return request;
}

// A bare "age" says no unit: the request must.
ColumnRequest InMonths(ColumnRequest request = {}) {
    // The request is taken by value, so a column already named in it is kept and the caller's own
    // copy does not change.
    request.ageUnit = AgeUnit::Months;
    return request;
}

TEST(ColumnMapping, FindsEveryInputByItsUsualName) {
    // The 'id' in front shifts every expected index by one. Height and length stand side by side
    // without a conflict because they are separate inputs, unlike two names for height.
    const ColumnMapping mapping = Map({"id", "Sex", "AGE", "Height", "length", "weight", "HC", "bmi", "SBP",
                                       "dbp", "Heart Rate", "resp-rate", "note"},
                                      InMonths());
    EXPECT_EQ(mapping.Column(Input::Sex), 1);
    EXPECT_EQ(mapping.Column(Input::Age), 2);
    EXPECT_EQ(mapping.Column(Input::Height), 3);
    EXPECT_EQ(mapping.Column(Input::Length), 4);
    EXPECT_EQ(mapping.Column(Input::Weight), 5);
    EXPECT_EQ(mapping.Column(Input::Head), 6);
    EXPECT_EQ(mapping.Column(Input::Bmi), 7);
    EXPECT_EQ(mapping.Column(Input::Sbp), 8);
    EXPECT_EQ(mapping.Column(Input::Dbp), 9);
    EXPECT_EQ(mapping.Column(Input::Hr), 10);
    EXPECT_EQ(mapping.Column(Input::Rr), 11);
    EXPECT_FALSE(mapping.Has(Input::Birth));
    EXPECT_EQ(mapping.ageUnit, AgeUnit::Months);
}

TEST(ColumnMapping, AliasesOfEachInput) {
    struct Case {
        const char* header;
        Input input;
    };
    const Case cases[] = {
        {"gender", Input::Sex},        {"age_months", Input::Age},    {"agemos", Input::Age},
        {"stature", Input::Height},    {"height_cm", Input::Height},  {"ht", Input::Height},
        {"weight_kg", Input::Weight},  {"ofc", Input::Head},          {"headcir", Input::Head},
        {"head circumference", Input::Head}, {"systolic", Input::Sbp}, {"diastolic", Input::Dbp},
        {"pulse", Input::Hr},          {"heart_rate", Input::Hr},     {"respiratory rate", Input::Rr},
        {"length_cm", Input::Length},  {"wt", Input::Weight},         {"rr", Input::Rr},
    };
    // The 'x' in front puts the alias at index 1, so a result of 0 cannot pass by accident. No age
    // unit is requested, which works because both age aliases here carry their unit in the name.
    for (const Case& c : cases) EXPECT_EQ(Map({"x", c.header}).Column(c.input), 1) << c.header;
    // A unit in brackets or after the name is read, not guessed at: an unknown one is no alias.
    struct UnitCase {
        const char* header;
        Input input;
        // The unit's one short name, not the header's spelling: 'lbs' is expected as 'lb' and
        // 'inches' as 'in'.
        const char* unit;
    };
    const UnitCase units[] = {
        {"Weight (kg)", Input::Weight, "kg"}, {"weight_lb", Input::Weight, "lb"}, {"Weight [lbs]", Input::Weight, "lb"},
        {"weight_g", Input::Weight, "g"},     {"height_in", Input::Height, "in"}, {"Height (inches)", Input::Height, "in"},
        {"height_m", Input::Height, "m"},     {"HT_MM", Input::Height, "mm"},     {"length (cm)", Input::Length, "cm"},
        {"head_in", Input::Head, "in"},       {"BMXHT", Input::Height, "cm"},     {"BMXWT", Input::Weight, "kg"},
    };
    for (const UnitCase& c : units) {
        const ColumnMapping mapping = Map({"x", c.header});
        EXPECT_EQ(mapping.Column(c.input), 1) << c.header;
        // The next check dereferences this pointer, so a missing unit has to end the test here.
        ASSERT_NE(mapping.Unit(c.input), nullptr) << c.header;
        EXPECT_EQ(mapping.Unit(c.input)->name, c.unit) << c.header;
    }
    // Map also expects an empty error, so an unknown unit leaves the input without a column and
    // does not make the mapping fail.
    EXPECT_FALSE(Map({"x", "weight_stone"}).Has(Input::Weight));
    EXPECT_FALSE(Map({"x", "height_ft"}).Has(Input::Height));
}

TEST(ColumnMapping, ByteOrderMarkAndSpacesAroundAreIgnored) {
    // The byte order mark sits in front of the first name only. It must be dropped for matching
    // and also for the name shown to the user.
    const ColumnMapping mapping = Map({"\xEF\xBB\xBFsex", " age ", "weight"}, InMonths());
    EXPECT_EQ(mapping.Column(Input::Sex), 0);
    EXPECT_EQ(mapping.Column(Input::Age), 1);
    EXPECT_EQ(HeaderDisplayName("\xEF\xBB\xBFsex"), "sex");
}

TEST(ColumnMapping, AgeUnitFromTheHeaderNameOrTheOption) {
    EXPECT_EQ(Map({"sex", "age_days"}).ageUnit, AgeUnit::Days);
    EXPECT_EQ(Map({"sex", "Age Weeks"}).ageUnit, AgeUnit::Weeks);
    EXPECT_EQ(Map({"sex", "age_years"}).ageUnit, AgeUnit::Years);
    EXPECT_EQ(Map({"sex", "agemos"}).ageUnit, AgeUnit::Months);
    ColumnRequest request;
    request.ageUnit = AgeUnit::Years;
    // The option wins over the name: 'age_days' is read as years when the request says so.
    EXPECT_EQ(Map({"sex", "age_days"}, request).ageUnit, AgeUnit::Years);
    // A column named by option still tells its unit by its name.
    EXPECT_EQ(Map({"sex", "age_years"}, Asking(Input::Age, "age_years")).ageUnit, AgeUnit::Years);
}

TEST(ColumnMapping, OptionsOverrideTheDefaults) {
    // 'height' and 'ht' are both names for height and would clash by default. Naming a third
    // column settles the choice, so no error is raised.
    const ColumnMapping mapping = Map({"height", "Stature2", "ht"}, Asking(Input::Height, "Stature2"));
    EXPECT_EQ(mapping.Column(Input::Height), 1);
    // Exact text first, then case-insensitively.
    EXPECT_EQ(Map({"Wt", "wt"}, Asking(Input::Weight, "wt")).Column(Input::Weight), 1);
    EXPECT_EQ(Map({"x", "Kg Now"}, Asking(Input::Weight, "kg now")).Column(Input::Weight), 1);
    // An option may name a column that is not an alias, and a column used by another input.
    EXPECT_EQ(Map({"len", "x"}, Asking(Input::Height, "len")).Column(Input::Height), 0);
}

// Beside an age column the dates stay mapped: they give the age of a row whose age field is empty.
TEST(ColumnMapping, AnAgeColumnIsReadBeforeDatesFoundByName) {
    const ColumnMapping byName = Map({"sex", "age", "dob", "visit"}, InMonths());
    EXPECT_EQ(byName.Column(Input::Age), 1);
    EXPECT_EQ(byName.Column(Input::Birth), 2);
    EXPECT_EQ(byName.Column(Input::Visit), 3);
    EXPECT_TRUE(byName.HasAge());

    // Naming the birth column chooses the dates: visit is still found by its name, and the age
    // column is dropped. Its bare name then needs no unit, which is why this request gives none.
    ColumnRequest dates = Asking(Input::Birth, "dob");
    const ColumnMapping byOption = Map({"sex", "age", "dob", "visit"}, dates);
    EXPECT_FALSE(byOption.Has(Input::Age));
    EXPECT_EQ(byOption.Column(Input::Birth), 2);
    EXPECT_EQ(byOption.Column(Input::Visit), 3);

    const ColumnMapping datesOnly = Map({"sex", "birth_date", "date"});
    EXPECT_EQ(datesOnly.Column(Input::Birth), 1);
    EXPECT_EQ(datesOnly.Column(Input::Visit), 2);
    EXPECT_TRUE(datesOnly.HasAge());

    // A single date found by name gives no age, so it is left unmapped without an error. The same
    // lone date named by option is an error.
    const ColumnMapping oneDate = Map({"sex", "dob", "weight"});
    EXPECT_FALSE(oneDate.Has(Input::Birth));
    EXPECT_FALSE(oneDate.HasAge());
}

TEST(ColumnMapping, ErrorsNameTheColumnsAndTheWayOut) {
    // Messages count columns from #1, while Column() counts from 0.
    EXPECT_EQ(MapError({"height", "Stature"}),
              "columns #1 'height' and #2 'Stature' could both be the height column: choose one with --height '#1'");
    EXPECT_EQ(MapError({"sex", "agemos"}, Asking(Input::Hr, "pulse")), "no column named 'pulse'");
    // Neither name matches the requested text exactly, and both match when case is ignored, so
    // there is nothing to choose between them.
    EXPECT_EQ(MapError({"Pulse", "PULSE"}, Asking(Input::Hr, "pulse")),
              "columns #1 and #2 are both named 'pulse': name one by its position, as --hr '#1'");
    // Spaces around a name are ignored before comparing, so both columns count as exact matches
    // and neither wins.
    EXPECT_EQ(MapError({"pulse", " pulse "}, Asking(Input::Hr, "pulse")),
              "columns #1 and #2 are both named 'pulse': name one by its position, as --hr '#1'");
    // The name as written wins over names that differ only in case.
    EXPECT_EQ(Map({"Pulse", "pulse ", "PULSE"}, Asking(Input::Hr, "pulse")).Column(Input::Hr), 1);
    EXPECT_EQ(MapError({"sex", "dob"}, Asking(Input::Birth, "dob")),
              "the age from dates needs both columns: no visit column found: name it with --visit");
    // Naming one date by option demands the other, even when an age column is named as well.
    ColumnRequest both = InMonths(Asking(Input::Age, "age"));
    both.column[static_cast<std::size_t>(Input::Visit)] = "visit";
    EXPECT_EQ(MapError({"age", "visit"}, both),
              "the age from dates needs both columns: no birth column found: name it with --birth");
    ColumnRequest unit;
    unit.ageUnit = AgeUnit::Days;
    EXPECT_EQ(MapError({"sex", "dob", "visit"}, unit), "--age-unit applies to an age column, and there is none");
    // A name from the file or the command line never reaches the terminal with its control bytes.
    EXPECT_EQ(MapError({"sex", "agemos"}, Asking(Input::Hr, "\x1b[31mpulse\x7f")),
              "no column named '\\x1B[31mpulse\\x7F'");
}

// Ages in years read as months give wrong scores on every row without a word: a bare age needs a unit.
TEST(ColumnMapping, AnAgeColumnWithoutAUnitNeedsTheOption) {
    EXPECT_EQ(MapError({"id", "Age", "weight"}),
              "the age column #2 'Age' does not say its unit: give it with --age-unit months (or days, weeks, years)");
    EXPECT_EQ(MapError({"id", "visit_age"}, Asking(Input::Age, "visit_age")),
              "the age column #2 'visit_age' does not say its unit: give it with --age-unit months (or days, weeks, "
              "years)");
    EXPECT_EQ(Map({"id", "Age"}, InMonths()).ageUnit, AgeUnit::Months);
    // With both dates in the header the message adds a second way out, since naming them sets the
    // age column aside.
    EXPECT_EQ(MapError({"age", "dob", "visit"}),
              "the age column #1 'age' does not say its unit: give it with --age-unit months (or days, weeks, "
              "years), or take the age from the dates with --birth and --visit");
    struct Case {
        const char* header;
        AgeUnit unit;
    };
    const Case cases[] = {
        {"age_months", AgeUnit::Months}, {"agemos", AgeUnit::Months},   {"age_mo", AgeUnit::Months},
        {"RIDAGEMN", AgeUnit::Months},   {"Age (months)", AgeUnit::Months}, {"AGE MONTHS", AgeUnit::Months},
        {"age_days", AgeUnit::Days},     {"agedays", AgeUnit::Days},    {"AgeInDays", AgeUnit::Days},
        {"age_weeks", AgeUnit::Weeks},   {"age_years", AgeUnit::Years}, {"ageyears", AgeUnit::Years},
        {"age_yrs", AgeUnit::Years},     {"age_y", AgeUnit::Years},     {"RIDAGEYR", AgeUnit::Years},
        {"Age (years)", AgeUnit::Years}, {"Age-Yrs", AgeUnit::Years},   {"Age in months", AgeUnit::Months},
        {"age_mths", AgeUnit::Months},   {"Age (wk)", AgeUnit::Weeks},  {"ageInWeeks", AgeUnit::Weeks},
    };
    // No unit is requested, so the expected one can come only from the header name.
    for (const Case& c : cases) {
        const ColumnMapping mapping = Map({"id", c.header});
        EXPECT_EQ(mapping.Column(Input::Age), 1) << c.header;
        EXPECT_EQ(mapping.ageUnit, c.unit) << c.header;
    }
}

// A header may add the one unit an input has; nothing is converted.
TEST(ColumnMapping, TheFunctionsOwnUnitsAfterTheName) {
    const ColumnMapping mapping =
        Map({"BMI (kg/m2)", "SBP (mmHg)", "dbp_mm_hg", "Heart rate (beats/min)", "RR (/min)", "agemos"});
    EXPECT_EQ(mapping.Column(Input::Bmi), 0);
    EXPECT_EQ(mapping.Column(Input::Sbp), 1);
    EXPECT_EQ(mapping.Column(Input::Dbp), 2);
    EXPECT_EQ(mapping.Column(Input::Hr), 3);
    EXPECT_EQ(mapping.Column(Input::Rr), 4);
    // A word after the name that is not the input's unit keeps the column from being taken as BMI.
    EXPECT_FALSE(Map({"bmi_z", "sbp_percentile"}).Has(Input::Bmi));
}

// A name that starts like an input's but is not taken for it is pointed out when that input has no
// column: an age whose name gives no unit known here, a bmi or a pressure with a word after it.
TEST(ColumnMapping, ALookalikeOfAnInputWithoutAColumnIsNoted) {
    // Both 'age_m' and 'age_group' resemble age, and the first of them, index 1, is the one noted.
    const ColumnMapping unread = Map({"id", "age_m", "age_group", "weight", "BMI (percentile)", "sbp"});
    EXPECT_FALSE(unread.HasAge());
    EXPECT_EQ(unread.lookalike[static_cast<std::size_t>(Input::Age)], 1);
    EXPECT_EQ(unread.lookalike[static_cast<std::size_t>(Input::Bmi)], 4);
    EXPECT_EQ(unread.lookalike[static_cast<std::size_t>(Input::Weight)], ColumnMapping::kUnmapped);
    // Diastolic pressure has no column either, but no name here resembles it, so nothing is noted.
    EXPECT_EQ(unread.lookalike[static_cast<std::size_t>(Input::Dbp)], ColumnMapping::kUnmapped);
    EXPECT_EQ(Map({"age_group", "agemos"}).lookalike[static_cast<std::size_t>(Input::Age)], ColumnMapping::kUnmapped);
    // The two dates already supply the age, so 'age_group' is not pointed out although no age
    // column is mapped.
    EXPECT_EQ(Map({"age_group", "dob", "visit"}).lookalike[static_cast<std::size_t>(Input::Age)],
              ColumnMapping::kUnmapped);
}

// Two columns of one name are told apart by position.
TEST(ColumnMapping, AColumnByItsPosition) {
    // Positions count from 1, so '#3' is index 2. Without a position the two equal names would be
    // an error.
    EXPECT_EQ(Map({"id", "height", "height"}, Asking(Input::Height, "#3")).Column(Input::Height), 2);
    EXPECT_EQ(Map({"id", "height", "height"}, Asking(Input::Height, " #2 ")).Column(Input::Height), 1);
    // Two columns allow only '#1' and '#2'. Zero is refused with the same message as text that is
    // not a number.
    EXPECT_EQ(MapError({"id", "height"}, Asking(Input::Height, "#0")),
              "--height '#0': the header has 2 columns, numbered from #1");
    EXPECT_EQ(MapError({"id", "height"}, Asking(Input::Height, "#x")),
              "--height '#x': the header has 2 columns, numbered from #1");
}

TEST(ColumnMapping, NormalisedNames) {
    EXPECT_EQ(NormaliseHeaderName("  Heart-Rate  "), "heart_rate");
    EXPECT_EQ(NormaliseHeaderName("Head Circumference"), "head_circumference");
    // The literal is split because a hex escape takes in every hex digit that follows, and the 'A'
    // of AGE is one.
    EXPECT_EQ(NormaliseHeaderName("\xEF\xBB\xBF" "AGE"), "age");
    // The space and the opening bracket become one underscore, and the closing bracket leaves none
    // at the end. Bracketed and underscored units therefore give the same name.
    EXPECT_EQ(NormaliseHeaderName("Age (months)"), "age_months");
    EXPECT_EQ(NormaliseHeaderName(" Weight [kg]. "), "weight_kg");
}

}  // namespace
}  // namespace somatrix
