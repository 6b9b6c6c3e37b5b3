// The board as a grid of short tokens, one per position, top row first: the
// readable picture that tools print and tests compare. The tokens are those
// the board test fixtures draw levels with:
//   r y g b o p 7   plain gems by colour (red, yellow, green, blue, orange, pink, the seventh)
//   r= r| r*        a gem (any colour letter) carrying a row, column or explosive special
//   r@10            a countdown bomb of that colour with its countdown
//   H               colour bomb           S   star            l   leaf
//   v               virus                 V   virus maker
//   X5 … X1         stone with 5 … 1 hits left
//   C2 C1           cloud of two / one layers hiding a diamond; c1 c2 without one
//   #               hole                  ,   placeholder     _   empty slot
// Suffixes: one "~" per glass layer over the position, "%" for a locked cell.
#pragma once

#include <string>
#include <vector>

class BoardLayer;
class GemCellEx;

namespace board_picture {

std::string cellToken(const GemCellEx* cell, const GemCellEx* glass);
// Every row of the whole board, the top one first.
std::vector<std::vector<std::string>> boardTokens(const BoardLayer& board);

}  // namespace board_picture
