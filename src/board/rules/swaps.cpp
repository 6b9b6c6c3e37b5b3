#include "board/rules/swaps.h"

#include <utility>

#include "board/rules/lines.h"

namespace board {
namespace {

bool isBombBesideGem(const Piece& bomb, const Piece& gem) {
    return bomb.kind == ELE_HYPERCUBE && gem.isColorGem() && gem.role == ELE_NORMAL;
}

const Piece* pieceAt(const Grid& grid, int slot) {
    const Piece& piece = grid.at(slot);
    return piece.empty() ? nullptr : &piece;
}

// The line test of one pair of the search: with the two exchanged, a line
// through the square either started on makes the other the piece that moves
// (the square b started on wins when both hold). The partners are those of
// the last pattern that held. Pieces of a kind above glass are not exchanged
// (as the board's own swap of two cells refuses them).
bool lineAfterSwap(Grid& grid, int a, int b, ShowHintData& move) {
    bool exchange = grid.at(a).kind <= ELE_GLASS && grid.at(b).kind <= ELE_GLASS;
    if (exchange) std::swap(grid.at(a), grid.at(b));
    bool found = false;
    for (auto [at, other] : {std::pair(a, b), std::pair(b, a)}) {
        int row = grid.rowOf(at), col = grid.colOf(at);
        LineThrough line = lineThrough(grid, row, col, Axis::Row);
        if (!line.found) line = lineThrough(grid, row, col, Axis::Column);
        if (!line.found) continue;
        move = {other, line.partnerA, line.partnerB};
        found = true;
    }
    if (exchange) std::swap(grid.at(a), grid.at(b));
    return found;
}

}  // namespace

bool canSelect(const Grid& grid, int slot) {
    const Piece& piece = grid.at(slot);
    bool obstacleRole = piece.role >= ELE_GAP && piece.role <= ELE_GAP2_MARK;
    // Rows out of view (under the lower background strip) take no part in play.
    bool shown = grid.inWindow(grid.rowOf(slot), grid.colOf(slot));
    return !piece.empty() && shown && !piece.isLock && !piece.isInvincible && !obstacleRole;
}

bool canTakePartInSwap(const Piece* piece) {
    return piece && !piece->isLock && !piece->isInvincible && piece->canSwap;
}

bool isColourBombSwap(const Piece* a, const Piece* b) {
    auto bombWithColour = [](const Piece* bomb, const Piece* other) {
        return bomb->modifier == MODIFIER_HYPERCUBE && other->isColorGem();
    };
    return a && b && (bombWithColour(a, b) || bombWithColour(b, a));
}

bool isSpecialPair(const Piece* a, const Piece* b) {
    return a && b && !a->isLock && !b->isLock && a->hasSpecial() && b->hasSpecial();
}

SwapJudge::SwapJudge(const Grid& grid) : grid_(grid), hasLines_(findCombo(grid)) {}

bool SwapJudge::makesLine(int a, int b) const {
    if (hasLines_) {
        // A line already there may be broken by the swap, or stand.
        Grid swapped = grid_;
        std::swap(swapped.at(a), swapped.at(b));
        return findCombo(swapped);
    }
    // On a board without lines, a line after the exchange runs through one of the two squares.
    SwappedView view(grid_, a, b);
    return view.lineThrough(a) || view.lineThrough(b);
}

SwapKind SwapJudge::judge(int a, int b) const {
    const Piece* first = pieceAt(grid_, a);
    const Piece* second = pieceAt(grid_, b);
    if (!first || !second) return SwapKind::None;
    if (isColourBombSwap(first, second)) return SwapKind::ColourBomb;
    if (isSpecialPair(first, second)) return SwapKind::SpecialPair;
    return makesLine(a, b) ? SwapKind::Line : SwapKind::None;
}

bool canChangePosCell(const Piece* a, const Piece* b) {
    auto movable = [](const Piece* piece) {
        ELE_TYPE role = piece->role;
        return (piece->kind > ELE_NONE && role == ELE_NORMAL) || role == ELE_STAR || role == ELE_LEAF;
    };
    return a && b && !a->isLock && !b->isLock && movable(a) && movable(b);
}

std::vector<ShowHintData> possibleMoves(const Grid& grid) {
    std::vector<ShowHintData> moves;
    Grid trial = grid;  // the line tests exchange pieces for a moment
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            int a = grid.index(row, col);
            // The right neighbour, then the one above.
            for (auto [dRow, dCol] : {std::pair(0, 1), std::pair(1, 0)}) {
                if (!grid.inWindow(row + dRow, col + dCol)) continue;
                int b = grid.index(row + dRow, col + dCol);
                const Piece* first = pieceAt(grid, a);
                const Piece* second = pieceAt(grid, b);
                ShowHintData move;
                bool found = canChangePosCell(first, second) && lineAfterSwap(trial, a, b, move);
                // Both must be pieces a swap can move: a special turned virus keeps its
                // special but no swap moves it, and offering it would leave the board
                // without a shuffle and the player without a move.
                bool swappable =
                    first && second && !first->isLock && !second->isLock && first->canSwap && second->canSwap;
                if (swappable && ((first->modifier != MODIFIER_NONE && second->modifier != MODIFIER_NONE) ||
                                  isBombBesideGem(*first, *second) || isBombBesideGem(*second, *first))) {
                    move = {ShowHintData::kPairMove, a, b};
                    found = true;
                }
                if (found) moves.push_back(move);
            }
        }
    }
    return moves;
}

}  // namespace board
