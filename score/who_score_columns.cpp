// who_score_columns.cpp - the WHO's score columns: its charts, the ages of its tables, and the CDC charts the
// WHO's take the place of under 24 months.
#include "who_score_columns.h"

namespace somatrix {
namespace {

// Days 0 to 1856 of the tables by age; weight for length to day 730, for height from day 731.
constexpr AgeRange kWhoAges{0.0, kWhoLastAgeMonths, false};
constexpr const char* kWhoAgesText = "birth to 5 years (days 0 to 1856)";

bool IsWhoHeightDay(double ageMonths) noexcept { return !IsWhoLengthDay(ageMonths); }
constexpr const char* kPositionText = "with a position column: 1 where a standing height under 9 months (before "
                                      "day 274) was taken as of unknown position, as the WHO does, else 0";

using ChartSpan = void (*)(const ChartRows& rows, std::span<double> scores) noexcept;
using LengthSpan = void (*)(const LengthRows& rows, std::span<double> scores) noexcept;

// A chart of the WHO's by age: each Z-score, percentile and flag, -1 below the WHO's limit of a plausible
// Z-score, 1 above it, 0 between, read at the whole day of the row's age (WhoAge). The functions reject every
// age past day 1856.
consteval ScoreChart WhoChartByAge(const char* z, const char* percentile, const char* flag,
                                   BivMeasure measure, Quantity measurement, Quantity beside,
                                   const ScoreChart& inPlaceOf, ChartSpan zSpan, ChartSpan percentileSpan) {
    return {.z = Function(z),
            .percentile = Function(percentile),
            .flag = flag,
            .flagMeasure = measure,
            .reads = {Quantity::Sex, Quantity::WhoAge, measurement},
            .beside = beside,
            .family = ReferenceFamily::Who,
            .population = kWhoAges,
            .populationText = kWhoAgesText,
            .agesFixed = true,
            .zBatch = {.ageSpan = zSpan},
            .percentileBatch = {.ageSpan = percentileSpan},
            .inPlaceOfUnder24 = &inPlaceOf};
}

// Weight for length or height: the WHO reads a row with an age on the table of its day (weight for length to
// day 730, for height from day 731), so each of the two leaves the other's days empty; a row without one on
// the table its position or measurement chooses (WhoForLength or WhoForHeight, the one the row has).
consteval ScoreChart WhoChartByLength(const char* z, const char* percentile, const char* flag, BivMeasure measure,
                                      Quantity table, const char* populationText, bool (*scoredAt)(double) noexcept,
                                      const ScoreChart* inPlaceOf, LengthSpan zSpan, LengthSpan percentileSpan) {
    return {.z = Function(z),
            .percentile = Function(percentile),
            .flag = flag,
            .flagMeasure = measure,
            .reads = {Quantity::Sex, table, Quantity::Weight},
            .beside = Quantity::Weight,
            .family = ReferenceFamily::Who,
            .population = kWhoAges,
            .populationText = populationText,
            .agesFixed = true,
            .ageOptional = true,
            .scoredAt = scoredAt,
            .zBatch = {.lengthSpan = zSpan},
            .percentileBatch = {.lengthSpan = percentileSpan},
            .inPlaceOfUnder24 = inPlaceOf};
}

constexpr ScoreChart kWhoLengthHeightForAge = WhoChartByAge(
    "WhoLenHtZ", "WhoLenHtPercentile", "WhoLenHtBiv", BivMeasure::WhoLengthHeight, Quantity::WhoLengthHeight,
    Quantity::WhoLengthHeight, kCdcLengthForAge, spans::WhoLenHtZ, spans::WhoLenHtPercentile);
constexpr ScoreChart kWhoWeightForAge = WhoChartByAge("WhoWtZ", "WhoWtPercentile", "WhoWtBiv", BivMeasure::WhoWeight,
                                                      Quantity::Weight, Quantity::Weight, kCdcWeightForAge,
                                                      spans::WhoWtZ, spans::WhoWtPercentile);
constexpr ScoreChart kWhoHeadForAge = WhoChartByAge("WhoOFCZ", "WhoOFCPercentile", "WhoOFCBiv", BivMeasure::WhoOFC,
                                                    Quantity::Head, Quantity::Head, kCdcHeadForAge,
                                                    spans::WhoOFCZ, spans::WhoOFCPercentile);
constexpr ScoreChart kWhoBmiForAge = WhoChartByAge("WhoBmiZ", "WhoBmiPercentile", "WhoBmiBiv", BivMeasure::WhoBmi,
                                                   Quantity::WhoBmi, Quantity::WhoBmi, kCdcBmiForAge,
                                                   spans::WhoBmiZ, spans::WhoBmiPercentile);
constexpr ScoreChart kWhoWeightForLength = WhoChartByLength(
    "WhoWtLenZ", "WhoWtLenPercentile", "WhoWtLenBiv", BivMeasure::WhoWeightForLength, Quantity::WhoForLength,
    "birth to 24 months (days 0 to 730), length 45 to 110 cm", IsWhoLengthDay, &kCdcWeightForLength,
    spans::WhoWtLenZ, spans::WhoWtLenPercentile);
constexpr ScoreChart kWhoWeightForHeight = WhoChartByLength(
    "WhoWtHtZ", "WhoWtHtPercentile", "WhoWtHtBiv", BivMeasure::WhoWeightForHeight, Quantity::WhoForHeight,
    "24 months to 5 years (days 731 to 1856), height 65 to 120 cm", IsWhoHeightDay, nullptr, spans::WhoWtHtZ,
    spans::WhoWtHtPercentile);

// The WHO's arm circumference and skinfolds, days 91 to 1856 of its tables.
constexpr AgeRange kWhoArmSkinfoldAges{(kWhoFirstSkinfoldDay - 0.5) / kWhoDaysPerMonth, kWhoLastAgeMonths, false};
constexpr const char* kWhoArmSkinfoldAgesText = "3 months to 5 years (days 91 to 1856)";

// Arm circumference and the skinfolds, WHO Child Growth Standards: each Z-score, percentile and flag (the
// WHO's |Z| > 5), with the WHO's other columns; read at the whole day of the row's age (WhoAge).
consteval ScoreChart WhoArmSkinfoldChart(const char* z, const char* percentile, const char* flag, BivMeasure measure,
                                         Quantity measurement, ChartSpan zSpan, ChartSpan percentileSpan) {
    return {.z = Function(z),
            .percentile = Function(percentile),
            .flag = flag,
            .flagMeasure = measure,
            .reads = {Quantity::Sex, Quantity::WhoAge, measurement},
            .beside = measurement,
            .family = ReferenceFamily::WhoArmSkinfolds,
            .population = kWhoArmSkinfoldAges,
            .populationText = kWhoArmSkinfoldAgesText,
            .agesFixed = true,
            .zBatch = {.ageSpan = zSpan},
            .percentileBatch = {.ageSpan = percentileSpan}};
}

constexpr ScoreChart kWhoArmForAge = WhoArmSkinfoldChart("WhoArmZ", "WhoArmPercentile", "WhoArmBiv", BivMeasure::WhoArm,
                                                         Quantity::Arm, spans::WhoArmZ, spans::WhoArmPercentile);
constexpr ScoreChart kWhoTricepsForAge =
    WhoArmSkinfoldChart("WhoTricepsZ", "WhoTricepsPercentile", "WhoTricepsBiv", BivMeasure::WhoTriceps,
                        Quantity::Triceps, spans::WhoTricepsZ, spans::WhoTricepsPercentile);
constexpr ScoreChart kWhoSubscapularForAge =
    WhoArmSkinfoldChart("WhoSubscapularZ", "WhoSubscapularPercentile", "WhoSubscapularBiv",
                        BivMeasure::WhoSubscapular, Quantity::Subscapular, spans::WhoSubscapularZ,
                        spans::WhoSubscapularPercentile);

constexpr ScoreColumn kWhoColumns[] = {
    ChartColumn(kWhoLengthHeightForAge, ChartPart::Z),
    ChartColumn(kWhoLengthHeightForAge, ChartPart::Percentile),
    ChartColumn(kWhoLengthHeightForAge, ChartPart::Flag),
    ChartColumn(kWhoWeightForAge, ChartPart::Z),
    ChartColumn(kWhoWeightForAge, ChartPart::Percentile),
    ChartColumn(kWhoWeightForAge, ChartPart::Flag),
    ChartColumn(kWhoHeadForAge, ChartPart::Z),
    ChartColumn(kWhoHeadForAge, ChartPart::Percentile),
    ChartColumn(kWhoHeadForAge, ChartPart::Flag),
    ChartColumn(kWhoBmiForAge, ChartPart::Z),
    ChartColumn(kWhoBmiForAge, ChartPart::Percentile),
    ChartColumn(kWhoBmiForAge, ChartPart::Flag),
    ChartColumn(kWhoWeightForLength, ChartPart::Z),
    ChartColumn(kWhoWeightForLength, ChartPart::Percentile),
    ChartColumn(kWhoWeightForLength, ChartPart::Flag),
    ChartColumn(kWhoWeightForHeight, ChartPart::Z),
    ChartColumn(kWhoWeightForHeight, ChartPart::Percentile),
    ChartColumn(kWhoWeightForHeight, ChartPart::Flag),
    ChartColumn(kWhoArmForAge, ChartPart::Z),
    ChartColumn(kWhoArmForAge, ChartPart::Percentile),
    ChartColumn(kWhoArmForAge, ChartPart::Flag),
    ChartColumn(kWhoTricepsForAge, ChartPart::Z),
    ChartColumn(kWhoTricepsForAge, ChartPart::Percentile),
    ChartColumn(kWhoTricepsForAge, ChartPart::Flag),
    ChartColumn(kWhoSubscapularForAge, ChartPart::Z),
    ChartColumn(kWhoSubscapularForAge, ChartPart::Percentile),
    ChartColumn(kWhoSubscapularForAge, ChartPart::Flag),
    // Not a score: what the position rule did, a column of the row's own.
    {.name = "WhoPositionFlag",
     .function = nullptr,
     .reads = {Quantity::WhoPositionFlag},
     .beside = Quantity::Position,
     .family = ReferenceFamily::Who,
     .populationText = kPositionText,
     .call = [](const GrowthCalculator&, const ScoreRow& r) noexcept { return r.Value(Quantity::WhoPositionFlag); }},
};

static_assert(CallsMatchTheirFunctions(kWhoColumns));
static_assert(ChartsAreWhole(kWhoColumns));

constexpr auto kWhoScoreColumns = WithCalls<kWhoColumns>();

// The WHO Reference 2007 from 61 months, where the WHO's software leaves the 2006 standard: height and BMI
// to 228 months, weight to 120; the length or height and BMI as the WHO's charts take them.
constexpr AgeRange kWho2007Ages{kWho2007FirstAgeMonths, kWho2007LastHeightAgeMonths, true};
constexpr AgeRange kWho2007WeightAges{kWho2007FirstAgeMonths, kWho2007LastWeightAgeMonths, true};

consteval ScoreChart Who2007Chart(const char* z, const char* percentile, const char* flag, BivMeasure measure,
                                  Quantity measurement, AgeRange ages, const char* agesText, ChartSpan zSpan,
                                  ChartSpan percentileSpan) {
    return {.z = Function(z),
            .percentile = Function(percentile),
            .flag = flag,
            .flagMeasure = measure,
            .reads = {Quantity::Sex, Quantity::Age, measurement},
            .beside = measurement,
            .family = ReferenceFamily::Who2007,
            .population = ages,
            .populationText = agesText,
            .agesFixed = true,
            .zBatch = {.ageSpan = zSpan},
            .percentileBatch = {.ageSpan = percentileSpan}};
}

constexpr ScoreChart kWho2007HeightForAge =
    Who2007Chart("Who2007HtZ", "Who2007HtPercentile", "Who2007HtBiv", BivMeasure::Who2007Height,
                 Quantity::WhoLengthHeight, kWho2007Ages, "61 to 228 months", spans::Who2007HtZ,
                 spans::Who2007HtPercentile);
constexpr ScoreChart kWho2007WeightForAge =
    Who2007Chart("Who2007WtZ", "Who2007WtPercentile", "Who2007WtBiv", BivMeasure::Who2007Weight, Quantity::Weight,
                 kWho2007WeightAges, "61 to 120 months", spans::Who2007WtZ, spans::Who2007WtPercentile);
constexpr ScoreChart kWho2007BmiForAge =
    Who2007Chart("Who2007BmiZ", "Who2007BmiPercentile", "Who2007BmiBiv", BivMeasure::Who2007Bmi, Quantity::WhoBmi,
                 kWho2007Ages, "61 to 228 months", spans::Who2007BmiZ, spans::Who2007BmiPercentile);

constexpr ScoreColumn kWho2007Columns[] = {
    ChartColumn(kWho2007HeightForAge, ChartPart::Z),
    ChartColumn(kWho2007HeightForAge, ChartPart::Percentile),
    ChartColumn(kWho2007HeightForAge, ChartPart::Flag),
    ChartColumn(kWho2007WeightForAge, ChartPart::Z),
    ChartColumn(kWho2007WeightForAge, ChartPart::Percentile),
    ChartColumn(kWho2007WeightForAge, ChartPart::Flag),
    ChartColumn(kWho2007BmiForAge, ChartPart::Z),
    ChartColumn(kWho2007BmiForAge, ChartPart::Percentile),
    ChartColumn(kWho2007BmiForAge, ChartPart::Flag),
};

static_assert(CallsMatchTheirFunctions(kWho2007Columns));
static_assert(ChartsAreWhole(kWho2007Columns));

constexpr auto kWho2007ScoreColumns = WithCalls<kWho2007Columns>();

constexpr const char* kReferenceNames[] = {"WHO", "CDC"};

constexpr ScoreColumn kReferenceName{
    .name = "GrowthReference",
    .function = nullptr,
    .reads = {Quantity::Age},
    .beside = Quantity::Age,
    .family = ReferenceFamily::ReferenceChoice,
    .valueNames = kReferenceNames,
    .call = [](const GrowthCalculator&, const ScoreRow& r) noexcept {
        return IsWhoLengthDay(r.Value(Quantity::Age)) ? kReferenceNameWho : kReferenceNameCdc;
    }};

}  // namespace

std::span<const ScoreColumn> WhoScoreColumns() noexcept { return kWhoScoreColumns; }

std::span<const ScoreColumn> Who2007ScoreColumns() noexcept { return kWho2007ScoreColumns; }

const ScoreColumn* WhoColumnUnder24(const ScoreColumn& cdc) noexcept {
    if (cdc.chart == nullptr) return nullptr;
    for (const ScoreColumn& who : kWhoScoreColumns) {
        if (who.chart == nullptr || who.chart->inPlaceOfUnder24 != cdc.chart) continue;
        // The WHO's charts have no modified Z-score: its flag takes the place of the CDC's flag.
        if (who.part == cdc.part) return &who;
    }
    return nullptr;
}

const ScoreColumn& ReferenceNameColumn() noexcept { return kReferenceName; }

const ScoreColumn& WhoPositionFlagColumn() noexcept { return kWhoScoreColumns.back(); }

}  // namespace somatrix
