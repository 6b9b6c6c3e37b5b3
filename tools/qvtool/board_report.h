// Reports of a board for qvtool: the JSON object of `qvtool board --json`
// and the readable grid of its plain output.
#pragma once

#include <string>

class BoardLayer;

namespace qvtool {

std::string boardJson(const BoardLayer& board);
std::string boardText(const BoardLayer& board);

}  // namespace qvtool
