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

// A chart of the WHO's by age: each Z-score, percentile and flag, -1 below the WHO's limit of a plausible
// Z-score, 1 above it, 0 between, read at the whole day of the row's age (WhoAge). The functions reject every
// age past day 1856.
consteval ScoreChart WhoChartByAge(const char* z, const char* percentile, const char* flag,
                                   BivMeasure measure, Quantity measurement, Quantity beside,
                                   const ScoreChart& inPlaceOf) {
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
            .inPlaceOfUnder24 = &inPlaceOf};
}

// Weight for length or height: the WHO reads a row with an age on the table of its day (weight for length to
// day 730, for height from day 731), so each of the two leaves the other's days empty; a row without one on
// the table its position or measurement chooses (WhoForLength or WhoForHeight, the one the row has).
consteval ScoreChart WhoChartByLength(const char* z, const char* percentile, const char* flag, BivMeasure measure,
                                      Quantity table, const char* populationText, bool (*scoredAt)(double) noexcept,
                                      const ScoreChart* inPlaceOf) {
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
            .inPlaceOfUnder24 = inPlaceOf};
}

constexpr ScoreChart kWhoLengthHeightForAge = WhoChartByAge(
    "WhoLenHtZ", "WhoLenHtPercentile", "WhoLenHtBiv", BivMeasure::WhoLengthHeight, Quantity::WhoLengthHeight,
    Quantity::WhoLengthHeight, kCdcLengthForAge);
constexpr ScoreChart kWhoWeightForAge = WhoChartByAge("WhoWtZ", "WhoWtPercentile", "WhoWtBiv", BivMeasure::WhoWeight,
                                                      Quantity::Weight, Quantity::Weight, kCdcWeightForAge);
constexpr ScoreChart kWhoHeadForAge = WhoChartByAge("WhoOFCZ", "WhoOFCPercentile", "WhoOFCBiv", BivMeasure::WhoOFC,
                                                    Quantity::Head, Quantity::Head, kCdcHeadForAge);
constexpr ScoreChart kWhoBmiForAge = WhoChartByAge("WhoBmiZ", "WhoBmiPercentile", "WhoBmiBiv", BivMeasure::WhoBmi,
                                                   Quantity::WhoBmi, Quantity::WhoBmi, kCdcBmiForAge);
constexpr ScoreChart kWhoWeightForLength = WhoChartByLength(
    "WhoWtLenZ", "WhoWtLenPercentile", "WhoWtLenBiv", BivMeasure::WhoWeightForLength, Quantity::WhoForLength,
    "birth to 24 months (days 0 to 730), length 45 to 110 cm", IsWhoLengthDay, &kCdcWeightForLength);
constexpr ScoreChart kWhoWeightForHeight = WhoChartByLength(
    "WhoWtHtZ", "WhoWtHtPercentile", "WhoWtHtBiv", BivMeasure::WhoWeightForHeight, Quantity::WhoForHeight,
    "24 months to 5 years (days 731 to 1856), height 65 to 120 cm", IsWhoHeightDay, nullptr);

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
