// column_mapping_test.cpp - header names found by default, columns named by option, and the mapping errors.
#include "column_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace somatrix {
namespace {

ColumnMapping Map(const std::vector<std::string>& header, const ColumnRequest& request = {}) {
    ColumnMapping mapping;
    const std::string error = MapColumns(header, request, mapping);
    EXPECT_EQ(error, "");
    return mapping;
}

std::string MapError(const std::vector<std::string>& header, const ColumnRequest& request = {}) {
    ColumnMapping mapping;
    return MapColumns(header, request, mapping);
}

ColumnRequest Asking(Input input, const char* column) {
    ColumnRequest request;
    request.column[static_cast<std::size_t>(input)] = column;
    return request;
}

TEST(ColumnMapping, FindsEveryInputByItsUsualName) {
    const ColumnMapping mapping = Map({"id", "Sex", "AGE", "Height", "length", "weight", "HC", "bmi", "SBP",
                                       "dbp", "Heart Rate", "resp-rate", "note"});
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
    for (const Case& c : cases) EXPECT_EQ(Map({"x", c.header}).Column(c.input), 1) << c.header;
    // Units in brackets are not guessed at.
    EXPECT_FALSE(Map({"x", "Weight (kg)"}).Has(Input::Weight));
}

TEST(ColumnMapping, ByteOrderMarkAndSpacesAroundAreIgnored) {
    const ColumnMapping mapping = Map({"\xEF\xBB\xBFsex", " age ", "weight"});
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
    EXPECT_EQ(Map({"sex", "age_days"}, request).ageUnit, AgeUnit::Years);
    // A column named by option still tells its unit by its name.
    EXPECT_EQ(Map({"sex", "age_years"}, Asking(Input::Age, "age_years")).ageUnit, AgeUnit::Years);
}

TEST(ColumnMapping, OptionsOverrideTheDefaults) {
    const ColumnMapping mapping = Map({"height", "Stature2", "ht"}, Asking(Input::Height, "Stature2"));
    EXPECT_EQ(mapping.Column(Input::Height), 1);
    // Exact text first, then case-insensitively.
    EXPECT_EQ(Map({"Wt", "wt"}, Asking(Input::Weight, "wt")).Column(Input::Weight), 1);
    EXPECT_EQ(Map({"x", "Kg Now"}, Asking(Input::Weight, "kg now")).Column(Input::Weight), 1);
    // An option may name a column that is not an alias, and a column used by another input.
    EXPECT_EQ(Map({"len", "x"}, Asking(Input::Height, "len")).Column(Input::Height), 0);
}

TEST(ColumnMapping, AnAgeColumnIsPreferredToDatesFoundByName) {
    const ColumnMapping byName = Map({"sex", "age", "dob", "visit"});
    EXPECT_EQ(byName.Column(Input::Age), 1);
    EXPECT_FALSE(byName.Has(Input::Birth));
    EXPECT_FALSE(byName.Has(Input::Visit));
    EXPECT_TRUE(byName.HasAge());

    ColumnRequest dates = Asking(Input::Birth, "dob");
    const ColumnMapping byOption = Map({"sex", "age", "dob", "visit"}, dates);
    EXPECT_FALSE(byOption.Has(Input::Age));
    EXPECT_EQ(byOption.Column(Input::Birth), 2);
    EXPECT_EQ(byOption.Column(Input::Visit), 3);

    const ColumnMapping datesOnly = Map({"sex", "birth_date", "date"});
    EXPECT_EQ(datesOnly.Column(Input::Birth), 1);
    EXPECT_EQ(datesOnly.Column(Input::Visit), 2);
    EXPECT_TRUE(datesOnly.HasAge());

    const ColumnMapping oneDate = Map({"sex", "dob", "weight"});
    EXPECT_FALSE(oneDate.Has(Input::Birth));
    EXPECT_FALSE(oneDate.HasAge());
}

TEST(ColumnMapping, ErrorsNameTheColumnsAndTheWayOut) {
    EXPECT_EQ(MapError({"height", "Stature"}),
              "columns \"height\" and \"Stature\" could both be the height column: choose one with --height");
    EXPECT_EQ(MapError({"sex", "age"}, Asking(Input::Hr, "pulse")), "no column named \"pulse\"");
    EXPECT_EQ(MapError({"Pulse", "PULSE"}, Asking(Input::Hr, "pulse")), "several columns are named \"pulse\"");
    EXPECT_EQ(MapError({"pulse", " pulse "}, Asking(Input::Hr, "pulse")), "several columns are named \"pulse\"");
    // The name as written wins over names that differ only in case.
    EXPECT_EQ(Map({"Pulse", "pulse ", "PULSE"}, Asking(Input::Hr, "pulse")).Column(Input::Hr), 1);
    EXPECT_EQ(MapError({"sex", "dob"}, Asking(Input::Birth, "dob")),
              "the age from dates needs both columns: no visit column found: name it with --visit");
    ColumnRequest both = Asking(Input::Age, "age");
    both.column[static_cast<std::size_t>(Input::Visit)] = "visit";
    EXPECT_EQ(MapError({"age", "visit"}, both), "give either --age or --birth and --visit, not both");
    ColumnRequest unit;
    unit.ageUnit = AgeUnit::Days;
    EXPECT_EQ(MapError({"sex", "dob", "visit"}, unit), "--age-unit applies to an age column, and there is none");
    // A name from the file or the command line never reaches the terminal with its control bytes.
    EXPECT_EQ(MapError({"sex", "age"}, Asking(Input::Hr, "\x1b[31mpulse\x7f")), "no column named \"?[31mpulse?\"");
}

TEST(ColumnMapping, NormalisedNames) {
    EXPECT_EQ(NormaliseHeaderName("  Heart-Rate  "), "heart_rate");
    EXPECT_EQ(NormaliseHeaderName("Head Circumference"), "head_circumference");
    EXPECT_EQ(NormaliseHeaderName("\xEF\xBB\xBF" "AGE"), "age");
}

}  // namespace
}  // namespace somatrix
