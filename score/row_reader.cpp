// row_reader.cpp - measurements, sex codes, ages and dates from the fields of one row.
#include "row_reader.h"

#include "iso_date.h"
#include "plain_text.h"
#include "quoted_text.h"

namespace somatrix {
namespace {

// Under 24 months no child is over 100 cm or 25 kg: most rows so would be ages in years read as months.
constexpr double kMonthsOfTheCheck = 24.0;
constexpr double kTallestUnderTwoCm = 100.0;
constexpr double kHeaviestUnderTwoKg = 25.0;

struct MeasurementQuantity {
    Input input;
    Quantity quantity;
};
constexpr MeasurementQuantity kMeasurements[] = {
    {Input::Height, Quantity::Height}, {Input::Length, Quantity::Length}, {Input::Weight, Quantity::Weight},
    {Input::Head, Quantity::Head},     {Input::Bmi, Quantity::Bmi},       {Input::Sbp, Quantity::Sbp},
    {Input::Dbp, Quantity::Dbp},       {Input::Hr, Quantity::Hr},         {Input::Rr, Quantity::Rr},
    {Input::Arm, Quantity::Arm},       {Input::Triceps, Quantity::Triceps}, {Input::Subscapular, Quantity::Subscapular},
    {Input::Father, Quantity::Father}, {Input::Mother, Quantity::Mother},
};

double PlausibleMax(Input input) noexcept {
    for (const PlausibleLimit& limit : kPlausibleLimits) {
        if (limit.input == input) return limit.max;
    }
    return 0.0;
}

}  // namespace

RowReader::RowReader(const ColumnMapping& mapping, std::size_t headerColumns, ReadSettings settings)
    : mapping_(mapping), settings_(std::move(settings)), slotOfColumn_(headerColumns, -1) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const int column = mapping.column[i];
        slotOfInput_[i] = -1;
        if (column == ColumnMapping::kUnmapped) continue;
        int& slot = slotOfColumn_[static_cast<std::size_t>(column)];
        if (slot < 0) slot = static_cast<int>(slotCount_++);
        slotOfInput_[i] = slot;
    }
}

bool RowReader::Read(const CsvScanner& scanner, std::uint64_t line, ScoreRow& row, std::vector<FieldError>& errors,
                     ScoreCounts& counts) const {
    row = ScoreRow{};
    const std::size_t errorsBefore = errors.size();
    bool implausible = false;
    auto field = [&](Input input) -> const CapturedField& {
        return scanner.Captured(static_cast<std::size_t>(slotOfInput_[static_cast<std::size_t>(input)]));
    };
    auto fail = [&](Input input, const char* problem) {
        errors.push_back({mapping_.Column(input), problem, Quoted(field(input).text)});
    };
    // The trimmed text of a mapped field; false when the input is unmapped or its value missing.
    auto text = [&](Input input, std::string_view& value) {
        if (!mapping_.Has(input)) return false;
        value = TrimSpaces(field(input).text);
        if (field(input).truncated) {
            fail(input, "field too long");
            return false;
        }
        return !value.empty();
    };
    auto number = [&](Input input, const MeasureUnit* unit, double& value) {
        std::string_view written;
        if (!text(input, written)) return false;
        if (settings_.missing.HasNumericCodes() && settings_.missing.IsMissing(written)) return false;
        const int powerOfTen = unit != nullptr ? unit->powerOfTen : 0;
        const MeasurementRead read = ReadMeasurement(written, settings_.marks, powerOfTen, value);
        if (read == MeasurementRead::Number) {
            if (unit != nullptr && unit->factor != 1.0) value *= unit->factor;
            return true;
        }
        if (read == MeasurementRead::Grouping) {
            fail(input, settings_.marks.own == ','
                            ? "a thousands separator or a decimal point? Give --decimal-mark . if it is a "
                              "decimal point; thousands separators are not read"
                            : "a thousands separator or a decimal comma? Give --decimal-mark , if it is a "
                              "decimal comma; thousands separators are not read");
        } else if (!settings_.missing.IsMissing(written)) {
            fail(input, "not a number");
        }
        return false;
    };
    auto date = [&](Input input, std::int64_t& day) {
        std::string_view value;
        if (!text(input, value)) return false;
        if (ReadIsoDate(value, day)) return true;
        if (!settings_.missing.IsMissing(value)) fail(input, "not a date YYYY-MM-DD");
        return false;
    };

    std::string_view sex;
    if (text(Input::Sex, sex) && !settings_.missing.IsMissing(sex)) {
        if (ReadSexCode(sex, row.isMale)) {
            row.present |= Bit(Quantity::Sex);
        } else {
            fail(Input::Sex, "unknown sex code (M/F, male/female, boy/girl, 1/2, TRUE/FALSE)");
        }
    }

    double age = 0.0;
    bool hasAge = false;
    if (mapping_.Has(Input::Age)) {
        hasAge = number(Input::Age, nullptr, age);
        if (hasAge) age = AgeMonthsFromUnit(age, mapping_.ageUnit);
    } else {
        std::int64_t birthDay = 0;
        std::int64_t visitDay = 0;
        const bool birth = date(Input::Birth, birthDay);
        const bool visit = date(Input::Visit, visitDay);
        hasAge = birth && visit;
        if (hasAge) age = AgeMonthsBetween(birthDay, visitDay);
    }
    if (hasAge) {
        if (age >= 0.0 && age <= kMaxPlausibleAgeMonths) {
            row.Set(Quantity::Age, age);
        } else {
            implausible = true;
        }
    }

    for (const MeasurementQuantity& measurement : kMeasurements) {
        double value = 0.0;
        if (!number(measurement.input, mapping_.Unit(measurement.input), value)) continue;
        // Zero or below is no measurement; beyond the limit is a code or a slip of the unit.
        if (value > 0.0 && value <= PlausibleMax(measurement.input)) {
            row.Set(measurement.quantity, value);
        } else {
            implausible = true;
        }
    }

    // What a height column is scored as: the CDC's rule, or the one the command line sets.
    if (mapping_.Has(Input::Length)) {
        if (row.Has(Quantity::Height) && mapping_.heightConvention != HeightConvention::Length) {
            row.Set(Quantity::Stature, row.Value(Quantity::Height));
        }
    } else if (row.Has(Quantity::Height)) {
        bool isLength = mapping_.heightConvention == HeightConvention::Length;
        if (mapping_.heightConvention == HeightConvention::ByAge) {
            if (!row.Has(Quantity::Age)) {
                isLength = false;  // scored by neither chart: both need the age
            } else {
                isLength = row.Value(Quantity::Age) < kStatureFromMonths;
            }
        }
        row.Set(isLength ? Quantity::Length : Quantity::Stature, row.Value(Quantity::Height));
    }

    if (implausible) {
        if (counts.implausibleRows == 0) counts.firstImplausibleLine = line;
        ++counts.implausibleRows;
    }
    if (row.Has(Quantity::Age) && (row.Has(Quantity::Height) || row.Has(Quantity::Weight))) {
        ++counts.rowsWithAgeAndSize;
        const bool young = row.Value(Quantity::Age) < kMonthsOfTheCheck;
        if (young && ((row.Has(Quantity::Height) && row.Value(Quantity::Height) > kTallestUnderTwoCm) ||
                      (row.Has(Quantity::Weight) && row.Value(Quantity::Weight) > kHeaviestUnderTwoKg))) {
            ++counts.rowsTooBigForAge;
        }
    }
    return errors.size() == errorsBefore;
}

}  // namespace somatrix
