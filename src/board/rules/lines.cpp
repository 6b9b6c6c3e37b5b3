/*
 * Answers whether the window holds a line, by walking runs until the first that qualifies, and
 * whether one given piece completes a line, by testing its neighbours directly; the grid is only
 * read.
 */
#include "board/rules/lines.h"

namespace board {

bool findComboInLine(const Grid& grid, int line, Axis axis) {
    bool found = false;
    forEachRun(grid, line, axis, false, [&](int, int length, int kind) {
        // Returning true stops the walk, so a later, shorter run cannot overwrite the hit. The
        // kind test is needed because three empty slots also form a run, of kind 0.
        found = length >= 3 && formsLines(kind);
        return found;
    });
    return found;
}

bool findCombo(const Grid& grid) {
    for (Axis axis : {Axis::Row, Axis::Column}) {
        for (int i = 0; i < lineCount(grid, axis); ++i) {
            if (findComboInLine(grid, firstLine(grid, axis) + i, axis)) return true;
        }
    }
    return false;
}

LineThrough lineThrough(const Grid& grid, int row, int col, Axis axis) {
    LineThrough result;
    int t = grid.kindAt(row, col);
    if (t == ELE_NONE || t > ELE_BOMB) return result;
    int dRow = axis == Axis::Column, dCol = axis == Axis::Row;
    auto at = [&](int k) { return grid.shown(row + k * dRow, col + k * dCol); };
    static constexpr int kPatterns[3][2] = {{-2, -1}, {-1, 1}, {1, 2}};
    // There is no early exit, so a later pattern overwrites an earlier one: in the middle of five
    // equal pieces all three hold, and the partners are the two after it.
    for (const auto& pattern : kPatterns) {
        const Piece* a = at(pattern[0]);
        const Piece* b = at(pattern[1]);
        if (!a || !b || a->kind != t || b->kind != t) continue;
        result = {true, grid.index(row + pattern[0] * dRow, col + pattern[0] * dCol),
                  grid.index(row + pattern[1] * dRow, col + pattern[1] * dCol)};
    }
    return result;
}

}  // namespace board
