// score_choice.h - which score columns --scores asks for: by name, or by family.
#pragma once

#include "score_columns.h"

#include <string>
#include <vector>

namespace somatrix {

// The families --scores takes beside column names, for the help: "cdc, who, bp, bp2017, rates, flags".
const char* ScoreFamiliesText() noexcept;

// The error for an item that is neither a score column's name (in any case) nor a family; empty if none.
std::string CheckScoreChoice(const std::vector<std::string>& items);

// Whether a column is one the items name or a family of theirs holds; context is the items'
// std::vector<std::string>, as RowScorer passes it.
bool IsChosenScore(const ScoreColumn& column, const void* context) noexcept;

}  // namespace somatrix
