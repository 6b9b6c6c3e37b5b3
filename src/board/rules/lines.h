// Lines: runs of three or more equal kinds 1–8 across a row or down a
// column of the window. Placeholders and empty slots break a run; kinds
// above 8 (obstacles, stars, leaves, colour bombs) never make one. These
// are the tests a swap is judged by and that the match pass starts from.
// Depends on the grid.
#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "board/rules/grid.h"

namespace board {

// Whether pieces of this kind line up.
inline bool formsLines(int kind) {
    return kind >= ELE_RED && kind <= ELE_BOMB;
}

// What a piece offers to a line: its kind; 0 for an empty slot or a placeholder.
inline int lineKind(const Piece* piece) {
    if (!piece || piece->role == ELE_GAP2_MARK || piece->kind == ELE_GAP2) return 0;
    return piece->kind;
}

// The slots of one line of the window: a row from the left, or a column from the bottom of the window.
inline int lineLength(const Grid& grid, Axis axis) {
    return axis == Axis::Row ? grid.columns : grid.showTopRow - grid.showBottomRow;
}
inline int lineSlot(const Grid& grid, int line, Axis axis, int i) {
    return axis == Axis::Row ? grid.index(line, i) : grid.index(grid.showBottomRow + i, line);
}
inline int lineCount(const Grid& grid, Axis axis) {
    return axis == Axis::Row ? grid.showTopRow - grid.showBottomRow : grid.columns;
}
// The first line of the axis: rows are numbered from the bottom of the board, columns from 0.
inline int firstLine(const Grid& grid, Axis axis) {
    return axis == Axis::Row ? grid.showBottomRow : 0;
}

// Calls onRun(first, length, kind) for each run of equal kinds along the
// line (positions along it, as lineSlot counts them) until it answers
// true. With `invincibleBreaks`, a piece turning special in this wave ends
// the run before it and begins the next one.
template <class Fn>
void forEachRun(const Grid& grid, int line, Axis axis, bool invincibleBreaks, Fn onRun) {
    int length = lineLength(grid, axis);
    if (length <= 0) return;
    // The match pass walks every line several times a wave: step through the
    // pieces themselves, one apart across a row and a row apart down a column.
    const int stride = axis == Axis::Row ? 1 : grid.columns;
    const Piece* pieces = &grid.at(lineSlot(grid, line, axis, 0));
    int kind = 0, first = 0;
    for (int i = 0; i < length; ++i) {
        const Piece& piece = pieces[static_cast<std::ptrdiff_t>(i) * stride];
        bool present = !piece.empty();
        int k = present ? lineKind(&piece) : 0;
        bool breaks = invincibleBreaks && present && piece.isInvincible;
        if (k == kind && !breaks) continue;
        // The run just ended may be changed by onRun; the pieces ahead are read as they come.
        if (i > 0 && onRun(first, i - first, kind)) return;
        kind = k;
        first = i;
    }
    onRun(first, length - first, kind);
}

// A run of three or more of a kind 1–8 in the row or column `line` of the window.
bool findComboInLine(const Grid& grid, int line, Axis axis);
// Any such run in the window: the rows first, bottom to top, then the columns from the left.
bool findCombo(const Grid& grid);

// Whether the piece at (row, col) completes a line of three across (Axis::Row)
// or down with its neighbours; the partners are those of the last of the
// three patterns (two before it, one each side, two after) that holds.
struct LineThrough {
    bool found = false;
    int partnerA = -1, partnerB = -1;  // board indexes
};
LineThrough lineThrough(const Grid& grid, int row, int col, Axis axis);

// The kinds of the window as bits of a set (kinds that make no line are
// none), with a border of two empty squares all round so that a line test
// never looks outside it. A pair whose two squares end the exchange with
// different kinds is told by these alone: a line through one of them cannot
// use the other, so it is one that the kinds around the square make, leaving
// out the other square and the side it is on.
class KindBits {
public:
    static constexpr int kBorder = 2;
    static unsigned bitOf(int kind) { return formsLines(kind) ? 1u << kind : 0; }

    // Sized for the window of `grid`; whether it took another shape (and was cleared).
    bool shapeFor(const Grid& grid) {
        int width = grid.columns + 2 * kBorder, rows = grid.showTopRow - grid.showBottomRow;
        std::size_t size = static_cast<std::size_t>(width) * (rows + 2 * kBorder);
        if (width == width_ && size == bits_.size()) return false;
        width_ = width;
        bits_.assign(size, 0);
        return true;
    }
    std::size_t size() const { return bits_.size(); }
    int width() const { return width_; }
    int padded(int row, int col) const { return (row + kBorder) * width_ + col + kBorder; }
    unsigned* data() { return bits_.data(); }

    // Whether either of the squares `a` and `a + along` (neighbours),
    // holding `kindA` and `kindB` after the exchange, ends in a line that
    // leaves out the other: where the two kinds differ, any line it could end in.
    bool pairLinesUp(int a, int along, int kindA, int kindB) const {
        return linesUp(a, along, bitOf(kindA), bitOf(kindB));
    }
    // The same for the kinds the two squares hold now, exchanged.
    bool exchangeLinesUp(int a, int along) const { return linesUp(a, along, bits_[a + along], bits_[a]); }

    // Whether three squares in a row or a column hold one kind.
    bool anyLine() const {
        std::size_t last = bits_.size() - 2 * static_cast<std::size_t>(width_);
        for (std::size_t at = 0; at < last; ++at) {
            unsigned k = bits_[at];
            if ((k & bits_[at + 1] & bits_[at + 2]) || (k & bits_[at + width_] & bits_[at + 2 * width_]))
                return true;
        }
        return false;
    }

private:
    bool linesUp(int a, int along, unsigned bitA, unsigned bitB) const {
        int across = along == 1 || along == -1 ? width_ : 1;
        return (bitA & kindsLiningUp(a, along, across)) || (bitB & kindsLiningUp(a + along, -along, across));
    }

    // The kinds a piece in square `at` would line up with, in a line through
    // it that leaves out its neighbour `toOther` away and the side it is on;
    // `across` is the step of the other axis.
    unsigned kindsLiningUp(int at, int toOther, int across) const {
        const unsigned* k = bits_.data() + at;
        unsigned farSide = k[-toOther] & k[-2 * toOther];
        unsigned sideways =
            (k[-2 * across] & k[-across]) | (k[-across] & k[across]) | (k[across] & k[2 * across]);
        return farSide | sideways;
    }

    int width_ = 0;
    std::vector<unsigned> bits_;
};

// The window as it would be with the pieces of slots `a` and `b` exchanged
// (the grid itself as it is when they are the same): what a swap would make.
class SwappedView {
public:
    explicit SwappedView(const Grid& grid, int a = -1, int b = -1) : grid_(grid), a_(a), b_(b) {}

    // The piece at (row, col) of the window, or null.
    const Piece* at(int row, int col) const {
        if (!grid_.inWindow(row, col)) return nullptr;
        const Piece& piece = grid_.at(swapped(grid_.index(row, col)));
        return piece.empty() ? nullptr : &piece;
    }
    int kindAt(int row, int col) const { return lineKind(at(row, col)); }
    // The length of the run of the line kind at `slot` through it along the
    // axis, both ways; its slots go to `slots` when given. 0 for a kind that
    // makes no line.
    template <class Slots = std::nullptr_t>
    int run(int slot, Axis axis, Slots slots = nullptr) const {
        int row = grid_.rowOf(slot), col = grid_.colOf(slot);
        int kind = kindAt(row, col);
        if (!formsLines(kind)) return 0;
        int dRow = axis == Axis::Column, dCol = axis == Axis::Row, length = 1;
        if constexpr (!std::is_same_v<Slots, std::nullptr_t>) slots->push_back(slot);
        for (int sign : {-1, 1}) {
            for (int r = row + sign * dRow, c = col + sign * dCol; kindAt(r, c) == kind;
                 r += sign * dRow, c += sign * dCol) {
                ++length;
                if constexpr (!std::is_same_v<Slots, std::nullptr_t>) slots->push_back(grid_.index(r, c));
            }
        }
        return length;
    }
    // Whether a line of three or more runs through `slot`, across or down.
    bool lineThrough(int slot) const { return run(slot, Axis::Row) >= 3 || run(slot, Axis::Column) >= 3; }

private:
    int swapped(int slot) const { return slot == a_ ? b_ : slot == b_ ? a_ : slot; }

    const Grid& grid_;
    int a_, b_;
};

}  // namespace board
