// score_sink.h - where the scores of each record go in place of an output file: a program that scores rows
// it holds in memory (somatrix.score's DataFrame) takes them as numbers, with nothing written as text.
#pragma once

#include "row_scorer.h"

#include <cstdint>
#include <vector>

namespace somatrix {

class ScoreSink {
public:
    // Once the header is understood, before any record: the scorer whose columns each record's results hold,
    // and for each of its columns the header column it goes in place of (--replace), or -1.
    virtual void Begin(const RowScorer& scorer, const std::vector<int>& inPlaceOf) = 0;
    // The results of record `record`, 0 the first after the header. Every record has some, none filled for
    // one without scores (a blank line, a record of another field count). Called once a record, from any
    // thread, in any order.
    virtual void Take(std::uint64_t record, const RowResults& results) = 0;

protected:
    ~ScoreSink() = default;
};

}  // namespace somatrix
