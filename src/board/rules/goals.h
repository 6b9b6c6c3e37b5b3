// Collect goals: which goal a removed piece counts for, counting one item,
// and how strongly the refill should bring a star. A goal's count only
// falls and stops at 0; once every count is at 0 or below, the goals are met.
// Depends on the grid.
#pragma once

#include <vector>

#include "board/rules/grid.h"

namespace board {

// The goal kind (COL_ITEMS_...) a removed piece of this kind counts for; 0 when none.
int goalKindOf(ELE_TYPE kind);

struct GoalCount {
    bool counted = false;  // a goal of the kind was still open and took the item
    COL_ITEMS_TYPE type = COL_ITEMS_STAR;
    bool allMet = false;  // every goal is met now
};
// Counts one item of goal kind `kind` (0: none; nothing is counted then,
// and without goals nothing happens at all).
GoalCount countGoal(std::vector<CollectItem>& goals, int kind);
// What is still missing of the first goal of `type`; 0 without one.
int missingOf(const std::vector<CollectItem>& goals, COL_ITEMS_TYPE type);

int starsInWindow(const Grid& grid);
// 1 or more: the refill brings a star in place of the next new piece.
// Always while none is on the board; in the last three to five moves more
// of them, the fewer moves are left and the more stars are missing.
int shouldCreateStar(const std::vector<CollectItem>& goals, const Grid& grid, int movesLeft);
// The slots of the stars of the window standing on an exit, column by
// column from the left, each from the bottom of the window.
std::vector<int> starsOnExits(const Grid& grid, const std::vector<int>& exits);

}  // namespace board
