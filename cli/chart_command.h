// chart_command.h - `somatrix chart`: growth charts of the children of a visit file, as PDF, SVG or PNG.
#pragma once

namespace somatrix {

// argv[0] is "chart".
int RunChartCommand(int argc, char** argv);

// The help text of `somatrix chart`.
const char* ChartHelpText();

}  // namespace somatrix
