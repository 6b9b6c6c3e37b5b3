/*
 * Applies hits to single obstacles and plays the turns of viruses and countdown bombs. The hit
 * functions change one piece and report the outcome, leaving the removal to the caller. For
 * viruses, virusSpreadTarget picks a slot without changing the grid, virusSpreadFrom tells which
 * neighbour it spreads from, and turnIntoVirus makes the change. tickBombs changes the counts in
 * the grid itself.
 */
#include "board/rules/obstacles.h"

namespace board {

bool removeLock(Piece& piece) {
    bool cameOff = piece.isLock && piece.role != ELE_LEAF;
    if (cameOff) piece.isLock = false;
    // The marks are cleared even when no lock came off, so a locked leaf also drops out of the
    // removal.
    piece.removeType = REMOVE_DEFAULT;
    piece.isMarked = false;
    return cameOff;
}

bool hitStone(Piece& stone) {
    // A stone at 3 goes to 2, then 1, and the third hit returns true with stoneType still 1. A
    // stone at 0 goes at the first hit.
    if (stone.stoneType >= 2) {
        stone.stoneType -= 1;
        return false;
    }
    return true;
}

bool hitCloud(Piece& cloud) {
    if (cloud.diamondType >= 2) {
        cloud.diamondType -= 1;
        return false;
    }
    return true;
}

namespace {

// The unlocked ordinary pieces below, above, left of and right of each slot of `from`, in order.
void collectVirusCandidates(const Grid& grid, const std::vector<int>& from, std::vector<int>& plain,
                            std::vector<int>& special) {
    // The order of the sides matters, because virusSpreadTarget takes the first entry. A piece
    // beside two of the slots is listed twice.
    static constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int slot : from) {
        for (const auto& side : kSides) {
            int row = grid.rowOf(slot) + side[0], col = grid.colOf(slot) + side[1];
            const Piece* n = grid.shown(row, col);
            if (!n || n->role != ELE_NORMAL || n->isLock) continue;
            (n->modifier == MODIFIER_NONE ? plain : special).push_back(grid.index(row, col));
        }
    }
}

}  // namespace

int virusSpreadTarget(const Grid& grid) {
    std::vector<int> sources, viruses;
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            const Piece* piece = grid.shown(row, col);
            if (piece && piece->role == ELE_VIRUS_MAKER) sources.push_back(grid.index(row, col));
            if (piece && piece->role == ELE_VIRUS) viruses.push_back(grid.index(row, col));
        }
    }
    std::vector<int> plain, special;
    collectVirusCandidates(grid, sources, plain, special);
    // Viruses are searched only when no source has a plain neighbour. Their specials are appended
    // after those beside sources, so a special beside a source is preferred.
    if (plain.empty() && !viruses.empty()) collectVirusCandidates(grid, viruses, plain, special);
    if (!plain.empty()) return plain.front();
    // Without a virus in the window a source does not take a special: if it has only specials
    // beside it, the answer is -1.
    if (!viruses.empty() && !special.empty()) return special.front();
    return -1;
}

std::pair<int, int> virusSpreadFrom(const Grid& grid, int slot) {
    static constexpr std::pair<int, int> kSides[4] = {
        {1, 0}, {-1, 0}, {0, -1}, {0, 1}};  // above, below, left, right
    int row = grid.rowOf(slot), col = grid.colOf(slot);
    // The kind is the outer loop, so a source on the right wins over a virus above.
    for (ELE_TYPE from : {ELE_VIRUS_MAKER, ELE_VIRUS}) {
        for (auto [dRow, dCol] : kSides) {
            const Piece* n = grid.shown(row + dRow, col + dCol);
            if (n && n->role == from) return {dRow, dCol};
        }
    }
    return {0, 0};
}

void turnIntoVirus(Piece& piece) {
    piece.kind = ELE_VIRUS;
    // With this role the piece is no longer a candidate for spreading, and it counts as a virus to
    // spread from in the next search.
    piece.role = ELE_VIRUS;
    piece.canSwap = false;
}

std::vector<int> tickBombs(Grid& grid) {
    std::vector<int> ranOut;
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            Piece* bomb = grid.shown(row, col);
            if (!bomb || bomb->role != ELE_BOMB) continue;
            // A bomb left on the board at 0 is reported again on the next call.
            if (bomb->bombTime <= 1) {
                bomb->bombTime = 0;
                ranOut.push_back(grid.index(row, col));
                // Leaves this row only; bombs further right keep their count. A row with 4, 1, 3
                // becomes 3, 0, 3.
                break;
            }
            bomb->bombTime -= 1;
        }
    }
    return ranOut;
}

}  // namespace board
