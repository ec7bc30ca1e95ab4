// score_help.h - the text of `somatrix score --help`.
#pragma once

#include <string>

namespace somatrix {

std::string ScoreHelpText();

}  // namespace somatrix
