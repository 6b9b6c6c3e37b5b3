// Obstacles taking hits: a stone or a cloud loses one level per hit and
// goes at its last, a lock comes off its piece (which stays; a locked leaf
// keeps its lock), glass loses a layer. The viruses' and the countdown
// bombs' turns at a settled board. Each says what the hit did; the board
// shows it.
// Depends on the grid.
#pragma once

#include <utility>
#include <vector>

#include "board/rules/grid.h"

namespace board {

// Takes the lock off the piece; true when a lock came off (a locked leaf
// keeps its lock). Either way the piece is no longer marked to go.
bool removeLock(Piece& piece);

// One hit on a stone (by its stoneType) or a cloud (by its diamondType):
// true when the hit destroys it.
bool hitStone(Piece& stone);
bool hitCloud(Piece& cloud);

// The piece that turns into a virus in the viruses' turn: a plain piece
// beside a virus source, else (when there are viruses) a plain piece beside
// a virus, else a special beside either; -1 when none.
int virusSpreadTarget(const Grid& grid);
// The neighbour of `slot` a spread there comes from: a virus source, else a
// virus, looked for above, below, left and right; as (dRow, dCol), (0, 0) when none.
std::pair<int, int> virusSpreadFrom(const Grid& grid, int slot);
// Makes the piece a virus (its special stays).
void turnIntoVirus(Piece& piece);

// The countdown bombs' turn: every bomb of the window counts down; the
// slots of those that reached the end of their count, at most one a row
// (the rest of that row waits), rows upward.
std::vector<int> tickBombs(Grid& grid);

}  // namespace board
