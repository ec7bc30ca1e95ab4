// row_reader.cpp - measurements, sex codes, ages and dates from the fields of one row.
#include "row_reader.h"

#include "date_text.h"
#include "intergrowth.h"
#include "plain_text.h"
#include "quoted_text.h"
#include "short_decimal.h"

#include <charconv>
#include <cmath>

namespace somatrix {
namespace {

// Under 24 months no child is over 100 cm or 25 kg: most rows so would be ages in years read as months.
constexpr double kMonthsOfTheCheck = 24.0;
constexpr double kTallestUnderTwoCm = 100.0;
constexpr double kHeaviestUnderTwoKg = 25.0;

constexpr double PlausibleMax(Input input) noexcept {
    for (const PlausibleLimit& limit : kPlausibleLimits) {
        if (limit.input == input) return limit.max;
    }
    return 0.0;
}

struct MeasurementQuantity {
    Input input;
    Quantity quantity;
    double max = PlausibleMax(input);  // above it the value is implausible
};
constexpr MeasurementQuantity kMeasurements[] = {
    {Input::Height, Quantity::Height}, {Input::Length, Quantity::Length}, {Input::Weight, Quantity::Weight},
    {Input::Head, Quantity::Head},     {Input::Bmi, Quantity::Bmi},       {Input::Sbp, Quantity::Sbp},
    {Input::Dbp, Quantity::Dbp},       {Input::Hr, Quantity::Hr},         {Input::Rr, Quantity::Rr},
    {Input::Arm, Quantity::Arm},       {Input::Triceps, Quantity::Triceps}, {Input::Subscapular, Quantity::Subscapular},
    {Input::Father, Quantity::Father}, {Input::Mother, Quantity::Mother},
};

// The age in months at the whole day the WHO's tables are read at. An age in days or weeks is that many
// days, rounded half up, never through months, where a half day could round down; other units go on as
// their months, which the WHO's own rounding turns into a day. A whole day d comes back from d / 30.4375 as
// d: the quotient and the product are each within half an ulp, far inside half a day.
double WhoAgeMonths(double age, AgeUnit unit, double months) noexcept {
    if (unit != AgeUnit::Days && unit != AgeUnit::Weeks) return months;
    const double days = unit == AgeUnit::Weeks ? age * kDaysPerWeek : age;
    return std::floor(days + 0.5) / kDaysPerMonth;
}

// A gestational age as written: "34+2" (weeks and days), or a number of weeks (34.3, decimal weeks) or of
// days; the completed day, false where the text is none of these.
bool ReadGestation(std::string_view text, bool inDays, DecimalMarks marks, int& day) {
    const std::size_t plus = text.find('+');
    if (plus != std::string_view::npos) {
        int weeks = -1;
        int days = -1;
        const char* end = text.data() + text.size();
        const auto [afterWeeks, weeksError] = std::from_chars(text.data(), text.data() + plus, weeks);
        const auto [afterDays, daysError] = std::from_chars(text.data() + plus + 1, end, days);
        if (weeksError != std::errc{} || afterWeeks != text.data() + plus || daysError != std::errc{} ||
            afterDays != end || plus + 1 == text.size() || weeks < 0 || days < 0 || days > 6) {
            return false;
        }
        day = weeks * static_cast<int>(kDaysPerWeek) + days;
        return true;
    }
    double value = 0.0;
    if (ReadMeasurement(text, marks, 0, value) != MeasurementRead::Number || !(value >= 0.0 && value < 1000.0)) {
        return false;
    }
    day = static_cast<int>(std::floor(inDays ? value : value * kDaysPerWeek));
    return true;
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
    // The trimmed text of a mapped field; false when the input is unmapped, the field empty or too long.
    auto text = [&](Input input, std::string_view& value) {
        if (!mapping_.Has(input)) return false;
        value = TrimSpaces(field(input).text);
        if (field(input).truncated) {
            fail(input, "field too long");
            return false;
        }
        return !value.empty();
    };
    // Whether a field is a missing-value code, counted where it is one of --na's.
    auto isCode = [&](Input input, std::string_view value) {
        const int code = settings_.missing.Find(value, static_cast<int>(input));
        if (code >= 0) ++counts.missingCodeHits[code];
        return code != MissingCodes::kNotMissing;
    };
    // Reads a number; false for a missing or unreadable one, missing then true for the first.
    auto number = [&](Input input, const MeasureUnit* unit, double& value, bool& missing) {
        std::string_view written;
        missing = false;
        if (!text(input, written)) {
            missing = mapping_.Has(input) && !field(input).truncated;
            return false;
        }
        // Codes that read as numbers before the number; the others only where the field is none.
        if (settings_.missing.HasNumericCodes() && isCode(input, written)) {
            missing = true;
            return false;
        }
        const int powerOfTen = unit != nullptr ? unit->powerOfTen : 0;
        // Most fields are short unsigned decimals in the file's own mark: read so straight away, they are
        // what ReadMeasurement would read.
        const MeasurementRead read = ReadShortDecimal(written, value, settings_.marks.own, powerOfTen)
                                         ? MeasurementRead::Number
                                         : ReadMeasurement(written, settings_.marks, powerOfTen, value);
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
        } else if (settings_.missing.HasNumericCodes() || !isCode(input, written)) {
            fail(input, "not a number");
        } else {
            missing = true;
        }
        return false;
    };
    auto date = [&](Input input, std::int64_t& day) {
        std::string_view value;
        if (!text(input, value) || isCode(input, value)) return false;
        const DateRead read = ReadDate(value, settings_.dateFormat, day);
        if (read == DateRead::Date) return true;
        fail(input, read == DateRead::NeedsFormat
                        ? "a date with the month and day before the year: give their order with --date-format mdy "
                          "or dmy"
                        : "not a date (YYYY-MM-DD, with a time or not, YYYYMMDD, or with --date-format)");
        return false;
    };
    // An age in its column's unit, a completed count taken at its middle.
    auto months = [](double age, AgeUnit unit, bool completed) {
        return AgeMonthsFromUnit(completed ? age + 0.5 : age, unit);
    };

    std::string_view sex;
    if (text(Input::Sex, sex) && !isCode(Input::Sex, sex)) {
        if (ReadSexCode(sex, row.isMale)) {
            row.present |= Bit(Quantity::Sex);
        } else {
            fail(Input::Sex, "unknown sex code (M/F, male/female, boy/girl, 1/2, TRUE/FALSE)");
        }
    }

    double age = 0.0;
    double whoAge = 0.0;
    bool hasAge = false;
    bool ageMissing = !mapping_.Has(Input::Age);
    if (mapping_.Has(Input::Age)) {
        hasAge = number(Input::Age, nullptr, age, ageMissing);
        if (hasAge && mapping_.ageUnit == AgeUnit::Years) {
            ++counts.agesInYears;
            if (age == static_cast<double>(static_cast<std::int64_t>(age))) ++counts.wholeYearAges;
        }
        if (hasAge) {
            const double inMonths = months(age, mapping_.ageUnit, mapping_.ageCompleted);
            whoAge = WhoAgeMonths(age, mapping_.ageUnit, inMonths);
            age = inMonths;
        }
    }
    bool fallbackMissing = true;
    if (!hasAge && ageMissing && mapping_.Has(Input::AgeFallback)) {
        hasAge = number(Input::AgeFallback, nullptr, age, fallbackMissing);
        if (hasAge) {
            const double inMonths = months(age, mapping_.fallbackUnit, mapping_.fallbackCompleted);
            whoAge = WhoAgeMonths(age, mapping_.fallbackUnit, inMonths);
            age = inMonths;
            ++counts.agesFromFallback;
        }
    }
    if (!hasAge && ageMissing && fallbackMissing && mapping_.HasDates()) {
        std::int64_t birthDay = 0;
        std::int64_t visitDay = 0;
        const bool birth = date(Input::Birth, birthDay);
        const bool visit = date(Input::Visit, visitDay);
        hasAge = birth && visit;
        if (hasAge) {
            age = whoAge = AgeMonthsBetween(birthDay, visitDay);
            if (mapping_.Has(Input::Age)) ++counts.agesFromDates;
        }
    }
    if (hasAge && !(age >= 0.0 && age <= kMaxPlausibleAgeMonths)) {
        implausible = true;
        hasAge = false;
    }

    // With a gestational age the charts are read at the corrected age; before term-equivalent age the row is
    // scored on the postnatal preterm standard instead, by its postmenstrual age.
    std::string_view gestationText;
    int gestationDay = 0;
    bool gestation = false;
    if (text(Input::Gestation, gestationText) && !settings_.missing.IsMissing(gestationText)) {
        gestation = ReadGestation(gestationText, mapping_.gestationInDays, settings_.marks, gestationDay);
        if (!gestation) {
            fail(Input::Gestation, "not a gestational age (34+2, decimal weeks, or days with --gestation-unit days)");
        } else if (gestationDay < kIgFirstNewbornDay || gestationDay > kIgLastNewbornDay) {
            fail(Input::Gestation, "a gestational age outside 24+0 to 42+6 weeks");
            gestation = false;
        }
    }
    bool beforeTerm = false;
    if (hasAge && gestation) {
        const double corrected =
            mapping_.correctAge ? CorrectedAge(age, gestationDay, mapping_.correctUntilMonths) : age;
        row.Set(Quantity::CorrectedAge, corrected);
        row.Set(Quantity::ChronologicalAge, age);
        if (corrected != age) ++counts.correctedRows;
        beforeTerm = corrected < 0.0;
        if (beforeTerm) {
            const double pma = PostmenstrualWeeks(age, gestationDay);
            if (pma >= kIgFirstPmaWeek && pma <= kIgLastPmaWeek) {
                row.Set(Quantity::Pma, pma);
                ++counts.pretermRows;
            } else {
                ++counts.beforeTermUnscored;
            }
        } else {
            // The WHO's age moves by the same whole days.
            row.Set(Quantity::Age, corrected);
            row.Set(Quantity::WhoAge, whoAge - (age - corrected));
        }
    } else if (hasAge) {
        row.Set(Quantity::Age, age);
        row.Set(Quantity::WhoAge, whoAge);
    }
    // At birth, or in a file of births without an age, the newborn's size for its gestational age.
    if (gestation && (hasAge ? age == 0.0 : !mapping_.HasAge())) {
        row.Set(Quantity::GaWeeks, static_cast<double>(gestationDay / static_cast<int>(kDaysPerWeek)));
        row.Set(Quantity::GaDays, static_cast<double>(gestationDay % static_cast<int>(kDaysPerWeek)));
    }
    if (mapping_.Has(Input::Sex) && !row.Has(Quantity::Sex)) ++counts.rowsWithoutSex;
    // A row before term-equivalent age has an age, scored on the preterm standard rather than the charts.
    if (mapping_.HasAge() && !hasAge) ++counts.rowsWithoutAge;

    for (const MeasurementQuantity& measurement : kMeasurements) {
        double value = 0.0;
        bool missing = false;
        if (!number(measurement.input, mapping_.Unit(measurement.input), value, missing)) continue;
        // Zero or below is no measurement; beyond the limit is a code or a slip of the unit.
        if (value > 0.0 && value <= measurement.max) {
            row.Set(measurement.quantity, value);
        } else {
            implausible = true;
        }
    }

    std::string_view position;
    if (text(Input::Position, position) && !isCode(Input::Position, position)) {
        bool standing = false;
        if (ReadPositionCode(position, settings_.positions, standing)) {
            row.Set(Quantity::Position, standing ? kPositionStanding : kPositionLying);
        } else {
            fail(Input::Position, "unknown position code (l/h, lying/standing, length/height, recumbent; "
                                  "--position-codes LYING,STANDING for others)");
        }
    }
    std::string_view oedema;
    if (text(Input::Oedema, oedema) && !isCode(Input::Oedema, oedema)) {
        bool yes = false;
        if (ReadOedemaCode(oedema, yes)) {
            row.Set(Quantity::Oedema, yes ? 1.0 : 0.0);
        } else {
            fail(Input::Oedema, "unknown oedema code (y/n, yes/no, 1/2, true/false)");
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
            if (beforeTerm || row.Has(Quantity::GaWeeks)) {
                isLength = true;  // a newborn or a preterm infant is measured lying down
            } else if (!row.Has(Quantity::Age)) {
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
