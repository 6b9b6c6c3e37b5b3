// The match pass's marks: which pieces a removal wave takes and which turn
// into specials instead. Every run of three or more of a kind 1–8 in the
// window is marked in full; then lines of five make colour bombs, crossing
// lines explosives, lines of four line pieces, in that order, so that a
// colour bomb takes precedence over everything in its line. Only marks are
// set here: the removal itself is the wave's (wave.h).
// Depends on the grid and the line tests.
#pragma once

#include "board/rules/grid.h"
#include "board/rules/lines.h"

namespace board {

// The player's swap, when the pass is the first after it.
struct PlayerSwap {
    bool isUserSwap = false;
    int from = 0, to = 0;  // board indexes of the two pieces swapped
};

// Marks every run of three or more in the line; the length of the longest
// it marked, 0 when none. In the player's own wave each gets removeType
// REMOVE_MATCH.
int markComboInLine(Grid& grid, int line, Axis axis, const PlayerSwap& swap);
// Every row of the window, then every column; the longest run marked, 0 when none.
int markCombo(Grid& grid, const PlayerSwap& swap);
// Colour bombs from lines of five (across: any of five or more; down: exactly five).
void markBonusGemsFive(Grid& grid);
// Explosives where two marked lines cross (L, T and + shapes).
void markIntersections(Grid& grid);
// Line pieces from lines of exactly four: across a column piece, down a row piece.
void markBonusGemsFour(Grid& grid, const PlayerSwap& swap);
// The three above in that order, after markCombo answered `longestRun`.
void markSpecials(Grid& grid, const PlayerSwap& swap, int longestRun);

}  // namespace board
