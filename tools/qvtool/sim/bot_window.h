// The board's window as a bot reads it for one decision: each square's
// piece (null where empty) and the kind it offers to a line (0 where none),
// with a border of one empty square all round, so that a walk along a line
// or up a column stops at the border without testing bounds. Squares are
// numbered in the order of board indexes (rows upward, columns from the
// left), so a sorted list of squares is sorted as their slots are.
// Depends on the board's rules (the grid and what a piece offers to a line).
#pragma once

#include <vector>

#include "board/rules/grid.h"

namespace sim {

class BotWindow {
public:
    explicit BotWindow(const board::Grid& grid);

    // Squares of the window; a row above or below is `width()` away.
    int square(int row, int col) const { return (row - bottomRow_ + 1) * width_ + col + 1; }
    int width() const { return width_; }
    int slotOf(int square) const { return slots_[square]; }
    int size() const { return static_cast<int>(slots_.size()); }

    const board::Piece* piece(int square) const { return pieces_[square]; }
    int kind(int square) const { return kinds_[square]; }

    // Exchanges the pieces of two squares, as the swap of their slots would;
    // the same call again undoes it.
    void exchange(int a, int b);

private:
    int width_, bottomRow_;
    std::vector<const board::Piece*> pieces_;
    std::vector<signed char> kinds_;
    std::vector<int> slots_;  // the board index of each square; -1 on the border
};

}  // namespace sim
