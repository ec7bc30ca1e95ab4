// score_row.h - one row's inputs, in the units the worksheet functions take; all of a row's state.
#pragma once

#include "growth_calculator.h"

#include <cstddef>
#include <cstdint>

namespace somatrix {

// What the scores take from a row. Height is the number measured; Stature and Length are what it is
// scored as (a height column under 24 months is a recumbent length), or a length column's number.
// With --reference who or cdc-who and a position, all three hold the length or height moved 0.7 cm as the
// WHO moves it. WhoAge is the age in months at the whole day the WHO's tables are read at (a column in days
// gives that day itself); WhoLengthHeight is the length or height the WHO charts expect at the row's age,
// recumbent to day 730 and standing from day 731, 0.7 cm moved where the other was measured; WhoBmi is the
// bmi column's, or the weight over that length or height squared. WhoForLength and WhoForHeight hold the
// length or height where the WHO reads its weight-for-length or its weight-for-height table (one of them).
// Position is 0 lying, 1 standing; Oedema 1 where the child has it, 0 where not; WhoPositionFlag 1 where
// a standing height under 9 months was set aside as of unknown position, as the WHO does, 0 where the
// position was used.
// With a gestational age: CorrectedAge is the age the rule gives (Age then holds it where it is not negative),
// GaWeeks and GaDays the gestation at birth of a row at age 0, Pma the postmenstrual age in weeks of a row
// before term-equivalent age, ChronologicalAge the age before the correction (for the charts' dot beside the
// corrected age's cross). Arm is the mid-upper arm circumference (cm), Triceps and Subscapular the
// skinfolds (mm), Father and Mother the parents' heights (cm).
enum class Quantity {
    Sex, Age, Height, Stature, Length, Weight, Head, Bmi, Sbp, Dbp, Hr, Rr, WhoLengthHeight, WhoBmi,
    WhoAge, Position, Oedema, WhoPositionFlag, WhoForLength, WhoForHeight, CorrectedAge, GaWeeks, GaDays, Pma,
    ChronologicalAge, Arm, Triceps, Subscapular, Father, Mother,
};
inline constexpr std::size_t kQuantityCount = 30;

inline constexpr double kPositionLying = 0.0;
inline constexpr double kPositionStanding = 1.0;

constexpr unsigned Bit(Quantity quantity) noexcept { return 1u << static_cast<unsigned>(quantity); }

struct ScoreRow {
    HostBool isMale = 0;
    unsigned present = 0;  // Bit(q) set: value[q] holds a usable value (for Sex, isMale does)
    double value[kQuantityCount] = {};

    bool Has(Quantity quantity) const noexcept { return (present & Bit(quantity)) != 0; }
    double Value(Quantity quantity) const noexcept { return value[static_cast<std::size_t>(quantity)]; }
    void Set(Quantity quantity, double number) noexcept {
        value[static_cast<std::size_t>(quantity)] = number;
        present |= Bit(quantity);
    }
    void Clear(Quantity quantity) noexcept { present &= ~Bit(quantity); }
};

}  // namespace somatrix
