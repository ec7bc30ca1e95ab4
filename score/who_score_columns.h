// who_score_columns.h - the score columns of the WHO Child Growth Standards (2006), and which growth
// reference a file is scored against.
#pragma once

#include "score_columns.h"
#include "who_standards.h"

#include <span>

namespace somatrix {

// --reference: the CDC 2000 charts (the default), the WHO standards, or the CDC's recommendation, the
// WHO's under 24 months and its own from 24 months, in the CDC's columns.
// who-2007 adds to the WHO's the columns of the WHO Reference 2007 (5 to 19 years), scored from 61 months,
// where the 2006 standard's end.
enum class GrowthReference { Cdc, Who, CdcWho, Who2007 };

// The ages of the WHO's tables: days 0 to 1856, an age in months rounded half up to its day.
inline constexpr double kWhoLastAgeMonths = (kWhoLastDay + 0.5) / kWhoDaysPerMonth;

// The WHO's columns in output order: for each chart its Z-score, its percentile and its flag, -1 where the
// Z-score is below the WHO's limit of a plausible value, 1 above it, 0 between.
std::span<const ScoreColumn> WhoScoreColumns() noexcept;

// The columns of the WHO Reference 2007 with --reference who-2007: height, weight and BMI for age, each Z-score,
// percentile and flag, from 61 months (height and BMI to 228, weight to 120).
std::span<const ScoreColumn> Who2007ScoreColumns() noexcept;

// The WHO column whose value a CDC column holds under 24 months with --reference cdc-who, or null.
const ScoreColumn* WhoColumnUnder24(const ScoreColumn& cdc) noexcept;

// The WhoPositionFlag column (one of the WHO's), which the CDC's recommendation writes too.
const ScoreColumn& WhoPositionFlagColumn() noexcept;

// The column that says which reference scored a row: WHO under 24 months, CDC from 24 months.
const ScoreColumn& ReferenceNameColumn() noexcept;
inline constexpr double kReferenceNameWho = 0.0;
inline constexpr double kReferenceNameCdc = 1.0;

}  // namespace somatrix
