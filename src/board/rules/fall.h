// The fall between two waves, planned on the grid: straight falls (through
// holes when the level's "move_type" is 0), diagonal slides into slots
// nothing can fall into, and new pieces entering at each column's spawn
// point, stacked above it and never of the same kind as the one before. A
// pass moves pieces in the grid and tells the path each took; the board
// runs passes until one moves nothing, then plays every path at once.
// Depends on the grid; whether a star comes in is the caller's to say (rules/goals.h).
#pragma once

#include <functional>
#include <vector>

#include "board/rules/grid.h"

namespace board {

// Where new pieces enter: in each column the topmost piece of the window
// that is no hole, with only holes and empty slots above it.
std::vector<CreatCellPosData> spawnPoints(const Grid& grid);

// Pieces that fall: unlocked gems of a colour, colour bombs, countdown bombs, stars, leaves.
bool isCanMove(const Piece* piece);

struct FallRules {
    int moveType = 0;                            // 0: pieces fall through holes
    std::function<ELE_TYPE()> drawColour;        // a colour of the level for a new gem (ELE_NONE: none yet)
    std::function<bool(const Grid&)> wantsStar;  // the next new piece is a star
    std::function<int()> newId;
};

struct FallPass {
    struct Spawn {
        int id;
        int slot;     // where it lands in this pass's first step
        int fromRow;  // the row above the board it starts from
        bool star;
    };
    struct Step {
        int id;
        int row, col;  // the next point of the piece's path
    };
    bool moved = false;
    bool repeatedColour = false;  // a spawn had to keep the colour of the one before (one colour in play)
    std::vector<Spawn> spawns;
    std::vector<Step> steps;
};

// One pass over the window; the spawn points' stack heights start from 1 again after it.
FallPass fallPass(Grid& grid, std::vector<CreatCellPosData>& spawns, const FallRules& rules);

}  // namespace board
