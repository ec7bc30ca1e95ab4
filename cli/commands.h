// commands.h - the subcommands of `somatrix`; each takes its own arguments and returns the exit status.
#pragma once

#include <cstdio>

namespace somatrix::cli {

// Exit statuses of every subcommand.
inline constexpr int kExitOk = 0;
inline constexpr int kExitLineFailed = 1;  // some formula was not a valid call
inline constexpr int kExitRowErrors = 1;   // `score`: some row had a cell it could not score
inline constexpr int kExitUsage = 2;       // bad command line, a file that cannot be read, output lost

// `somatrix FORMULA...`: formulas[0] to formulas[count - 1], one result a line.
int RunFormulaArguments(int count, char** formulas);

// `somatrix eval [FILE]`: argv[0] is "eval".
int RunEvalCommand(int argc, char** argv);

// `somatrix functions`: argv[0] is "functions".
int RunFunctionsCommand(int argc, char** argv);

// The usage text and the version line.
void PrintUsage(std::FILE* stream);
void PrintVersion(std::FILE* stream);

// Flushes stream; on a failed write reports it and returns kExitUsage, else kExitOk.
int FinishOutput(std::FILE* stream);

}  // namespace somatrix::cli
