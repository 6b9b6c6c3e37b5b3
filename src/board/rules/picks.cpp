#include "board/rules/picks.h"

#include <set>
#include <utility>
#include <vector>

namespace board {
namespace {

// Random draws of a piece to convert before the bonus looks at every square.
constexpr int kConvertDraws = 256;

// What the shuffle deals out: unlocked plain gems of the level's colours
// (specials among them) and, as candidates only, colour bombs.
bool isShuffledGem(const Piece& piece) {
    return !piece.empty() && !piece.isLock && piece.kind >= ELE_RED && piece.kind <= ELE_COLOR7 &&
           piece.role == ELE_NORMAL;
}

// A plain piece: one the bonus already made special (or any other special) is not drawn again.
bool canBecomeBonusSpecial(const Piece& piece) {
    return isShuffledGem(piece) && piece.modifier == MODIFIER_NONE;
}

}  // namespace

void shuffleGems(Grid& grid, const RandomBelow& draw) {
    std::vector<int> candidates;  // slots
    for (int slot = 0; slot < grid.size(); ++slot) {
        const Piece& piece = grid.at(slot);
        if (isShuffledGem(piece) || (!piece.empty() && !piece.isLock && piece.kind == ELE_HYPERCUBE))
            candidates.push_back(slot);
    }
    // The candidates are followed by id, as the exchanges move them.
    std::vector<int> ids;
    for (int slot : candidates) ids.push_back(grid.at(slot).id);
    auto slotOf = [&](int id) {
        for (int slot = 0; slot < grid.size(); ++slot) {
            if (grid.at(slot).id == id) return slot;
        }
        return -1;
    };
    for (int slot = 0; slot < grid.size() && !ids.empty(); ++slot) {
        if (!isShuffledGem(grid.at(slot))) continue;
        auto pick = ids.begin() + draw(static_cast<int>(ids.size()));
        int other = slotOf(*pick);
        ids.erase(pick);
        std::swap(grid.at(slot), grid.at(other));
    }
}

int drawShownPiece(const Grid& grid, int shownRows, bool withoutSpecial, const RandomBelow& draw) {
    int windowSize = shownRows * grid.columns;
    std::set<int> tried;
    while (static_cast<int>(tried.size()) < windowSize) {
        int col = draw(grid.columns);
        int row = grid.showBottomRow + draw(shownRows);
        tried.insert(grid.index(row, col));
        const Piece* piece = grid.onBoard(row, col);
        if (isUsablePiece(piece) && (!withoutSpecial || piece->modifier == MODIFIER_NONE))
            return grid.index(row, col);
    }
    return -1;
}

int pieceToConvert(const Grid& grid, const RandomBelow& draw) {
    int shownRows = grid.showTopRow - grid.showBottomRow;
    if (grid.columns < 1 || shownRows < 1) return -1;
    for (int n = 0; n < kConvertDraws; ++n) {
        int col = draw(grid.columns);
        int row = grid.showBottomRow + draw(shownRows);
        if (canBecomeBonusSpecial(grid.at(grid.index(row, col)))) return grid.index(row, col);
    }
    for (int slot = grid.index(grid.showBottomRow, 0); slot < grid.index(grid.showTopRow, 0); ++slot) {
        if (canBecomeBonusSpecial(grid.at(slot))) return slot;
    }
    return -1;
}

int nearestRowPartner(const Grid& grid, int slot) {
    int row = grid.rowOf(slot), col = grid.colOf(slot);
    for (int d = 1; d < grid.columns; ++d) {
        for (int c : {col - d, col + d}) {
            if (isUsablePiece(grid.shown(row, c))) return grid.index(row, c);
        }
    }
    return -1;
}

}  // namespace board
