// who_conventions.cpp - the WHO's position rule, its 0.7 cm and its choice of weight-for-length/height table.
#include "who_conventions.h"

#include "who_standards.h"

#include <cmath>

namespace somatrix {
namespace {

// The day of the tables a WhoAge falls on; past the tables' last day too, which the rules by day still need.
double WhoDay(double whoAgeMonths) noexcept { return std::floor(whoAgeMonths * kWhoDaysPerMonth + 0.5); }

}  // namespace

PositionOutcome ApplyWhoPosition(ScoreRow& row) noexcept {
    const bool height = row.Has(Quantity::Height);
    if (!row.Has(Quantity::Position) || !row.Has(Quantity::WhoAge) || (!height && !row.Has(Quantity::Length))) {
        return PositionOutcome::None;
    }
    const double age = row.Value(Quantity::WhoAge);
    const bool standing = row.Value(Quantity::Position) == kPositionStanding;
    if (standing && WhoDay(age) < kWhoFirstStandingDay) {
        row.Clear(Quantity::Position);
        row.Set(Quantity::WhoPositionFlag, 1.0);
        return PositionOutcome::SetAside;
    }
    row.Set(Quantity::WhoPositionFlag, 0.0);
    const double measured = row.Value(height ? Quantity::Height : Quantity::Length);
    const double cm = WhoLenHtForAge(age, measured, standing);
    if (height) row.Set(Quantity::Height, cm);
    const bool lengthDay = IsWhoLengthDay(age);
    row.Clear(lengthDay ? Quantity::Stature : Quantity::Length);
    row.Set(lengthDay ? Quantity::Length : Quantity::Stature, cm);
    if (cm > measured) return PositionOutcome::Raised;
    if (cm < measured) return PositionOutcome::Lowered;
    return PositionOutcome::Kept;
}

bool WhoLengthOrHeight(const ScoreRow& row, double& cm) noexcept {
    const bool hasLength = row.Has(Quantity::Length);
    const bool hasStature = row.Has(Quantity::Stature);
    if (!row.Has(Quantity::WhoAge) || (!hasLength && !hasStature)) return false;
    const double age = row.Value(Quantity::WhoAge);
    // The measurement the day's chart expects where the row has it, else the other, moved 0.7 cm.
    const bool standing = IsWhoLengthDay(age) ? !hasLength : hasStature;
    cm = WhoLenHtForAge(age, row.Value(standing ? Quantity::Stature : Quantity::Length), standing);
    return true;
}

bool WhoWeightForLengthTable(const ScoreRow& row, HeightConvention convention, bool& lengthTable, double& cm) noexcept {
    if (row.Has(Quantity::WhoAge)) {
        if (!WhoLengthOrHeight(row, cm)) return false;
        lengthTable = IsWhoLengthDay(row.Value(Quantity::WhoAge));
        return true;
    }
    const Quantity measured = row.Has(Quantity::Height)   ? Quantity::Height
                              : row.Has(Quantity::Length) ? Quantity::Length
                                                          : Quantity::Stature;
    if (!row.Has(measured)) return false;
    cm = row.Value(measured);
    if (row.Has(Quantity::Position)) {
        lengthTable = row.Value(Quantity::Position) == kPositionLying;
    } else if (measured == Quantity::Length) {
        // A length column, and no height column beside it.
        lengthTable = true;
    } else if (convention != HeightConvention::ByAge) {
        lengthTable = convention == HeightConvention::Length;
    } else {
        lengthTable = cm < kWhoLengthTableBelowCm;
    }
    return true;
}

}  // namespace somatrix
