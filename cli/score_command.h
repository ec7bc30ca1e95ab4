// score_command.h - `somatrix score`: appends every applicable score to each row of a CSV file.
#pragma once

#include "score_options.h"
#include "score_sink.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace somatrix {

// argv[0] is "score". Returns the exit status: 0 every row read, 1 some fields could not be read,
// 2 a usage or file error.
int RunScoreCommand(int argc, char** argv);

// The same, with the options read.
int RunScore(const ScoreOptions& options);

// The command on CSV bytes in memory in place of an input file (named inputName in messages), read as the
// command reads a file that holds them; each record's scores go to sink in place of an output file. The
// arguments give no input, no -o, no --columns and no --help. The messages go to standard error as the
// command's do.
int RunScoreCommandOnBytes(int argc, char** argv, std::string_view bytes, const std::string& inputName,
                           ScoreSink& sink);

// The same, with the options read.
int RunScoreOnBytes(const ScoreOptions& options, std::string_view bytes, const std::string& inputName,
                    ScoreSink& sink);

// The threads a run takes: --threads, or the cores the process may use; for an input of known size (a
// regular file), no more than the parts of options.partInputBytes it makes (one for an input of one part),
// and by default one for each MiB at most.
std::size_t ScoreThreads(const ScoreOptions& options, std::optional<std::uint64_t> inputSize);

}  // namespace somatrix
