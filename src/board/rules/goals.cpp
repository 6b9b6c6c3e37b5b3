/*
 * Works out what a removed piece does for the collect goals and when stars are wanted. A piece's
 * kind becomes a goal kind, and countGoal takes one item off the matching goal; the goal list is
 * the only state changed here. The star functions just read: shouldCreateStar weighs the missing
 * stars against those in the window and the moves left, and starsOnExits finds those standing on
 * an exit slot.
 */
#include "board/rules/goals.h"

#include <algorithm>

namespace board {

int goalKindOf(ELE_TYPE kind) {
    switch (kind) {
        case ELE_RED:
            return COL_ITEMS_RED;
        case ELE_YELLOW:
            return COL_ITEMS_YELLOW;
        case ELE_GREEN:
            return COL_ITEMS_GREEN;
        case ELE_BLUE:
            return COL_ITEMS_BLUE;
        case ELE_ORANGE:
            return COL_ITEMS_ORANGE;
        case ELE_PINK:
            return COL_ITEMS_PINK;
        case ELE_STAR:
            return COL_ITEMS_STAR;
        case ELE_GLASS:
            return COL_ITEMS_GLASS;
        case ELE_CLOUD:
            return COL_ITEMS_DIAMOND;
        // 0 is the value countGoal takes as no goal, so the answer can be passed on unchecked.
        default:
            return 0;
    }
}

GoalCount countGoal(std::vector<CollectItem>& goals, int kind) {
    GoalCount result;
    // allMet stays false on this path, even when every count is already at 0.
    if (kind == 0 || goals.empty()) return result;
    // Only the first goal of the kind is looked at. Once its count is 0 a further item is not
    // counted, but allMet is still worked out.
    auto goal =
        std::find_if(goals.begin(), goals.end(), [&](const CollectItem& item) { return item.type == kind; });
    if (goal != goals.end() && goal->count >= 1) {
        goal->count -= 1;
        result.counted = true;
        result.type = goal->type;
    }
    result.allMet =
        std::all_of(goals.begin(), goals.end(), [](const CollectItem& item) { return item.count <= 0; });
    return result;
}

int missingOf(const std::vector<CollectItem>& goals, COL_ITEMS_TYPE type) {
    auto goal =
        std::find_if(goals.begin(), goals.end(), [&](const CollectItem& item) { return item.type == type; });
    return goal == goals.end() ? 0 : goal->count;
}

int starsInWindow(const Grid& grid) {
    int stars = 0;
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            const Piece* piece = grid.shown(row, col);
            if (piece && piece->role == ELE_STAR) ++stars;
        }
    }
    return stars;
}

int shouldCreateStar(const std::vector<CollectItem>& goals, const Grid& grid, int movesLeft) {
    int missing = missingOf(goals, COL_ITEMS_STAR);
    if (missing <= 0) return 0;
    int onBoard = starsInWindow(grid);
    if (onBoard == 0) return 1;
    if (missing - onBoard <= 0) return 0;
    // This range also keeps movesLeft - 2 between 1 and 3, so the division below never meets a
    // zero.
    if (movesLeft < 3 || movesLeft > 5) return 0;
    // Adding 0.5 before the cast rounds to the nearest whole number. With 5 missing and 1 on the
    // board, 5 moves left give 4 / 3 + 0.5 = 1.83, so 1; 3 moves left give 4.5, so 4.
    return static_cast<int>(static_cast<double>(missing - onBoard) / (movesLeft - 2) + 0.5);
}

std::vector<int> starsOnExits(const Grid& grid, const std::vector<int>& exits) {
    std::vector<int> found;
    for (int col = 0; col < grid.columns; ++col) {
        for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
            const Piece* piece = grid.shown(row, col);
            int slot = grid.index(row, col);
            if (piece && piece->role == ELE_STAR &&
                std::find(exits.begin(), exits.end(), slot) != exits.end())
                found.push_back(slot);
        }
    }
    return found;
}

}  // namespace board
