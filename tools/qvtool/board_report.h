// Reports of a board for qvtool: the JSON object of `qvtool board --json`
// and the readable grid of its plain output, and the parts of both that
// other reports share.
#pragma once

#include <string>

class BoardLayer;

namespace qvtool {

std::string boardJson(const BoardLayer& board);
std::string boardText(const BoardLayer& board);
// The goals still to collect: a JSON array of {"type", "count"}, and as text ("26 red, 30 blue").
std::string goalsJson(const BoardLayer& board);
std::string goalsText(const BoardLayer& board);
// The readable grid of the whole board, row numbers on the left.
std::string boardGrid(const BoardLayer& board);

}  // namespace qvtool
