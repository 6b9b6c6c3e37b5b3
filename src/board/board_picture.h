// The read-only probe of a board: its rule state as short tokens, one per
// position, top row first. Tools print them and tests compare them; neither
// reaches into the board any other way than its outward interface. The
// tokens are those the board test fixtures draw levels with:
//   r y g b o p 7   plain gems by colour (red, yellow, green, blue, orange, pink, the seventh)
//   r= r| r*        a gem (any colour letter) carrying a row, column or explosive special
//   r@10            a countdown bomb of that colour with its countdown
//   H               colour bomb           S   star            l   leaf
//   v               virus                 V   virus maker
//   X5 … X1         stone with 5 … 1 hits left
//   C2 C1           cloud of two / one layers hiding a diamond; c1 c2 without one
//   #               hole                  ,   placeholder     _   empty slot
// Suffixes: one "~" per glass layer over the position, "%" for a locked piece.
// Depends on the grid.
#pragma once

#include <string>
#include <vector>

#include "board/rules/grid.h"

class BoardLayer;

namespace board_picture {

// The token of the piece (null: an empty slot) under `glassLayers` layers of glass.
std::string cellToken(const board::Piece* piece, int glassLayers);
// Every row of the whole board, the top one first.
std::vector<std::vector<std::string>> boardTokens(const board::Grid& grid);
std::vector<std::vector<std::string>> boardTokens(const BoardLayer& board);
// The rows of the window, top first, tokens joined by spaces.
std::vector<std::string> windowRows(const board::Grid& grid);

}  // namespace board_picture
