#include "board/rules/marking.h"

#include <algorithm>

namespace board {
namespace {

// Whether a line of three or more through the piece, across or down, holds a
// piece that had no special before this wave.
bool lineThroughHasPlainPiece(const Grid& grid, int slot) {
    static constexpr int kDirections[2][2] = {{0, 1}, {1, 0}};
    int row = grid.rowOf(slot), col = grid.colOf(slot);
    int kind = lineKind(grid.shown(row, col));
    for (const auto& d : kDirections) {
        auto sameKind = [&](int k) {
            const Piece* p = grid.shown(row + k * d[0], col + k * d[1]);
            return p && lineKind(p) == kind ? p : nullptr;
        };
        int from = 0, to = 0;
        while (sameKind(from - 1)) --from;
        while (sameKind(to + 1)) ++to;
        if (to - from + 1 < 3) continue;
        for (int k = from; k <= to; ++k) {
            const Piece* p = sameKind(k);
            if (!p->hasSpecial() || p->isInvincible) return true;
        }
    }
    return false;
}

// A piece that carries a special already fires it first and becomes the new
// one afterwards, when its line has a plain piece. A line made only of
// specials makes none: its specials fire and go. Were each kept as the new
// special, a block of one colour's specials would stay whole and match
// again in every wave, and the cascade would never end.
void applyModifier(Grid& grid, int slot, GemCellModifier m) {
    Piece& piece = grid.at(slot);
    if (piece.hasSpecial()) {
        if (lineThroughHasPlainPiece(grid, slot)) piece.pendingModifier = m;
        return;
    }
    piece.modifier = m;
    piece.isInvincible = true;
    piece.isNewModifier = true;
}

}  // namespace

int markComboInLine(Grid& grid, int line, Axis axis, const PlayerSwap& swap) {
    int longest = 0;
    forEachRun(grid, line, axis, false, [&](int first, int length, int kind) {
        if (length < 3 || !formsLines(kind)) return false;
        for (int i = first; i < first + length; ++i) {
            Piece& piece = grid.at(lineSlot(grid, line, axis, i));
            piece.isMarked = true;
            if (swap.isUserSwap) piece.removeType = REMOVE_MATCH;
        }
        longest = std::max(longest, length);
        return false;
    });
    return longest;
}

int markCombo(Grid& grid, const PlayerSwap& swap) {
    int longest = 0;
    for (Axis axis : {Axis::Row, Axis::Column}) {
        for (int i = 0; i < lineCount(grid, axis); ++i)
            longest = std::max(longest, markComboInLine(grid, firstLine(grid, axis) + i, axis, swap));
    }
    return longest;
}

void markBonusGemsFive(Grid& grid) {
    auto giveColourBomb = [&](int slot) {
        bool hadSpecial = grid.at(slot).hasSpecial();
        applyModifier(grid, slot, MODIFIER_HYPERCUBE);
        if (!hadSpecial) grid.at(slot).kind = ELE_HYPERCUBE;
    };
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        forEachRun(grid, row, Axis::Row, true, [&](int first, int length, int kind) {
            // The middle piece; of an even run the one right of the middle.
            if (length >= 5 && formsLines(kind))
                giveColourBomb(lineSlot(grid, row, Axis::Row, first + length / 2));
            return false;
        });
    }
    // Downward only a run of exactly five makes a colour bomb.
    for (int col = 0; col < grid.columns; ++col) {
        forEachRun(grid, col, Axis::Column, true, [&](int first, int length, int kind) {
            if (length == 5 && formsLines(kind)) giveColourBomb(lineSlot(grid, col, Axis::Column, first + 2));
            return false;
        });
    }
}

void markIntersections(Grid& grid) {
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row) {
        for (int col = 0; col < grid.columns; ++col) {
            const Piece* piece = grid.shown(row, col);
            if (piece && piece->isMarked && lineThrough(grid, row, col, Axis::Row).found &&
                lineThrough(grid, row, col, Axis::Column).found)
                applyModifier(grid, grid.index(row, col), MODIFIER_EXPLOSIVE);
        }
    }
}

void markBonusGemsFour(Grid& grid, const PlayerSwap& swap) {
    auto markFours = [&](int line, Axis axis, GemCellModifier m) {
        forEachRun(grid, line, axis, true, [&](int first, int length, int kind) {
            if (length != 4 || !formsLines(kind)) return false;
            // On the third piece, or on the second when the player dragged a piece into it.
            int second = lineSlot(grid, line, axis, first + 1);
            bool dragged = swap.isUserSwap && (second == swap.from || second == swap.to);
            applyModifier(grid, dragged ? second : lineSlot(grid, line, axis, first + 2), m);
            return false;
        });
    };
    for (int row = grid.showBottomRow; row < grid.showTopRow; ++row)
        markFours(row, Axis::Row, MODIFIER_COLUMN_REMOVE);
    for (int col = 0; col < grid.columns; ++col) markFours(col, Axis::Column, MODIFIER_ROW_REMOVE);
}

// The runs the specials look for lie inside the runs markCombo marked
// (turning special only ever splits a run), so lines of five and of four
// are looked for only where markCombo found one that long: most waves have
// none.
void markSpecials(Grid& grid, const PlayerSwap& swap, int longestRun) {
    if (longestRun >= 5) markBonusGemsFive(grid);
    markIntersections(grid);
    if (longestRun >= 4) markBonusGemsFour(grid, swap);
}

}  // namespace board
