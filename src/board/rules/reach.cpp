#include "board/rules/reach.h"

#include <algorithm>
#include <utility>

#include "board/rules/obstacles.h"

namespace board {
namespace {

bool isLeaf(const Piece& piece) {
    return piece.role == ELE_LEAF || piece.kind == ELE_LEAF;
}

bool isLinePiece(const Piece& piece) {
    return piece.modifier == MODIFIER_ROW_REMOVE || piece.modifier == MODIFIER_COLUMN_REMOVE;
}

}  // namespace

EffectChain::EffectChain(Grid& grid, std::function<ELE_TYPE()> drawColour, std::vector<int> bombsGoingOff)
    : grid_(grid), drawColour_(std::move(drawColour)), bombsGoingOff_(std::move(bombsGoingOff)) {}

bool canGoOff(ELE_TYPE colour, const Piece& bomb, const std::vector<int>& bombsGoingOff) {
    bool goingOff = std::find(bombsGoingOff.begin(), bombsGoingOff.end(), bomb.id) != bombsGoingOff.end();
    return colour >= ELE_RED && colour <= ELE_BOMB && bomb.modifier == MODIFIER_HYPERCUBE &&
           !bomb.isExploded && !goingOff;
}

// Hits every piece of a line of the window from (row, col), `from` steps out
// (0: the start too), in one direction; a leaf is hit and ends it.
void EffectChain::sweepLine(int row, int col, int dRow, int dCol, GemCellRemoveType type, int from) {
    for (int r = row + from * dRow, c = col + from * dCol; grid_.inWindow(r, c); r += dRow, c += dCol) {
        const Piece& piece = grid_.at(grid_.index(r, c));
        if (piece.empty()) continue;
        bool leaf = isLeaf(piece);
        explodeGem(r, c, type);
        if (leaf) return;
    }
}

void EffectChain::explodeGem(int row, int col, GemCellRemoveType type) {
    Piece* piece = grid_.shown(row, col);
    if (!piece || !piece->canExplode || piece->isExploded || piece->isInvincible) return;
    int slot = grid_.index(row, col);
    if (piece->isLock) {
        // A locked piece only loses its lock; its own special does not go off.
        if (removeLock(*piece)) events_.push_back({ChainEvent::LockRemoved, slot});
        return;
    }
    piece->isExploded = true;
    if (!piece->isMarked) {
        piece->isMarked = true;
        piece->isExplodeRemove = true;  // reached by an effect, not lined up
    }
    piece->removeType =
        piece->modifier != MODIFIER_NONE ? static_cast<GemCellRemoveType>(piece->modifier) : type;
    switch (piece->modifier) {
        case MODIFIER_EXPLOSIVE:
            for (int dRow : {-1, 0, 1}) {
                for (int dCol : {-1, 0, 1}) {
                    if (dRow || dCol) explodeGem(row + dRow, col + dCol, REMOVE_EXPLOSIVE);
                }
            }
            break;
        case MODIFIER_ROW_REMOVE:
            sweepLine(row, col, 0, -1, REMOVE_ROW, 1);
            sweepLine(row, col, 0, 1, REMOVE_ROW, 1);
            break;
        case MODIFIER_COLUMN_REMOVE:
            sweepLine(row, col, -1, 0, REMOVE_COLUMN, 1);
            sweepLine(row, col, 1, 0, REMOVE_COLUMN, 1);
            break;
        case MODIFIER_HYPERCUBE: {
            // A colour bomb reached by an effect goes off on a colour of the level.
            piece->isMarked = piece->isExploded = false;
            piece->kind = ELE_HYPERCUBE;
            ELE_TYPE colour = drawColour_();
            if (canGoOff(colour, *piece, bombsGoingOff_)) {
                bombsGoingOff_.push_back(piece->id);
                events_.push_back({ChainEvent::ColourBombSetOff, slot, colour});
            }
            break;
        }
        default:
            break;
    }
}

void EffectChain::markExplosions() {
    for (int row = grid_.showBottomRow; row < grid_.showTopRow; ++row) {
        for (int col = 0; col < grid_.columns; ++col) {
            const Piece* piece = grid_.shown(row, col);
            if (piece && piece->isMarked && piece->hasSpecial())
                explodeGem(row, col, static_cast<GemCellRemoveType>(piece->modifier));
        }
    }
}

// The piece there becomes a line piece of the direction (it fires in the
// following markExplosions), and its line is swept from it. A piece that
// cannot carry a special (an obstacle, a colour bomb, a leaf) is hit like
// the rest of the line instead. So is a locked piece, which only loses its
// lock as it does wherever an effect reaches it: it is hit once, not by
// both halves of its column, or the second hit would take it.
void EffectChain::desertRowOrColCrush(int row, int col, Axis axis) {
    bool across = axis == Axis::Row;
    GemCellRemoveType type = across ? REMOVE_ROW : REMOVE_COLUMN;
    Piece* start = grid_.shown(row, col);
    bool locked = start && start->isLock;
    if (start && start->isColorGem() && !locked) {
        start->modifier = across ? MODIFIER_ROW_REMOVE : MODIFIER_COLUMN_REMOVE;
        start->removeType = type;
        start->isMarked = true;
    } else if (start && (across || locked)) {
        explodeGem(row, col, type);  // the column sweeps below start at the piece itself
    }
    if (across) {
        sweepLine(row, col, 0, -1, type, 1);
        sweepLine(row, col, 0, 1, type, 1);
    } else {
        sweepLine(row, col, -1, 0, type, locked ? 1 : 0);
        sweepLine(row, col, 1, 0, type, locked ? 1 : 0);
    }
}

std::vector<int> colourBombTargets(const Grid& grid, ELE_TYPE colour) {
    std::vector<int> targets;
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            const Piece* piece = grid.shown(row, col);
            if (piece && piece->kind == colour && piece->isColorGem() && piece->canExplode &&
                !piece->isExploded && !piece->isInvincible)
                targets.push_back(grid.index(row, col));
        }
    }
    return targets;
}

void takeSpecialForm(Piece& piece) {
    if (piece.role == ELE_BOMB && piece.hasSpecial()) {
        piece.role = ELE_NORMAL;
        // A special like any other now: one the player could never swap would
        // be a move the board offers and nobody can make.
        piece.canSwap = true;
    }
    if (piece.modifier == MODIFIER_HYPERCUBE) piece.kind = ELE_HYPERCUBE;
}

PairKind pairKind(const Piece& first, const Piece& second) {
    auto either = [&](GemCellModifier m) { return first.modifier == m || second.modifier == m; };
    auto both = [&](GemCellModifier m) { return first.modifier == m && second.modifier == m; };
    if (both(MODIFIER_EXPLOSIVE)) return PairKind::TwoExplosives;
    if (isLinePiece(first) && isLinePiece(second)) return PairKind::TwoLines;
    if (either(MODIFIER_EXPLOSIVE) && isLinePiece(first) != isLinePiece(second))
        return PairKind::ExplosiveAndLine;
    if (both(MODIFIER_HYPERCUBE)) return PairKind::TwoColourBombs;
    return PairKind::None;
}

int pairPoints(PairKind kind) {
    switch (kind) {
        case PairKind::TwoExplosives:
            return 1100;
        case PairKind::TwoLines:
            return 500;
        case PairKind::ExplosiveAndLine:
            return 1000;
        case PairKind::TwoColourBombs:
            return 5000;
        case PairKind::None:
            break;
    }
    return 0;
}

namespace {

// Each explosive blasts its 3 × 3 square, then the ring around it that
// makes a 5 × 5 square: the left column, the top row, the bottom row, the
// right column.
void blastTwoSquares(EffectChain& chain, int first, int second) {
    Grid& grid = chain.grid();
    chain.explodeGem(grid.rowOf(first), grid.colOf(first), REMOVE_EXPLOSIVE);
    grid.at(second).isExploded = false;
    chain.explodeGem(grid.rowOf(second), grid.colOf(second), REMOVE_EXPLOSIVE);
    for (int slot : {first, second}) {
        int r = grid.rowOf(slot), c = grid.colOf(slot);
        for (int dRow = -2; dRow <= 2; ++dRow) chain.explodeGem(r + dRow, c - 2, REMOVE_EXPLOSIVE);
        for (int dCol = -1; dCol <= 1; ++dCol) chain.explodeGem(r + 2, c + dCol, REMOVE_EXPLOSIVE);
        for (int dCol = -1; dCol <= 2; ++dCol) chain.explodeGem(r - 2, c + dCol, REMOVE_EXPLOSIVE);
        for (int dRow = -1; dRow <= 2; ++dRow) chain.explodeGem(r + dRow, c + 2, REMOVE_EXPLOSIVE);
    }
}

// Everything removable in view goes as a line-up would take it: its
// specials do not fire, and nothing beside it is hit.
void clearShownBoard(Grid& grid) {
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            Piece* piece = grid.shown(row, col);
            if (!piece || piece->kind < ELE_RED || piece->kind > ELE_GAP2_MARK || piece->kind == ELE_GAP2 ||
                !piece->canExplode)
                continue;
            piece->isMarked = piece->isExploded = piece->isExplodeRemove = true;
            piece->removeType = REMOVE_MATCH;
            piece->isInvincible = false;
        }
    }
}

}  // namespace

void reachOfPair(EffectChain& chain, PairKind kind, int first, int second) {
    Grid& grid = chain.grid();
    int r1 = grid.rowOf(first), c1 = grid.colOf(first), r2 = grid.rowOf(second), c2 = grid.colOf(second);
    switch (kind) {
        case PairKind::TwoExplosives:
            blastTwoSquares(chain, first, second);
            break;
        case PairKind::ExplosiveAndLine:
            if (grid.at(first).modifier == MODIFIER_ROW_REMOVE ||
                grid.at(second).modifier == MODIFIER_ROW_REMOVE) {
                chain.desertRowOrColCrush(r1 + 1, c1, Axis::Row);
                chain.desertRowOrColCrush(r1 - 1, c1, Axis::Row);
                if (r1 != r2) {
                    chain.desertRowOrColCrush(r2 + 1, c2, Axis::Row);
                    chain.desertRowOrColCrush(r2 - 1, c2, Axis::Row);
                }
            } else {
                chain.desertRowOrColCrush(r1, c1 - 1, Axis::Column);
                chain.desertRowOrColCrush(r1, c1 + 1, Axis::Column);
                if (c1 != c2) {
                    chain.desertRowOrColCrush(r2, c2 - 1, Axis::Column);
                    chain.desertRowOrColCrush(r2, c2 + 1, Axis::Column);
                }
            }
            break;
        case PairKind::TwoColourBombs:
            clearShownBoard(grid);
            break;
        case PairKind::TwoLines:  // each fires its own line when the marked pieces go off
        case PairKind::None:
            break;
    }
}

}  // namespace board
