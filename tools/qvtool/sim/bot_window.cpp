/*
 * Reads the shown rows once into parallel arrays; afterwards only exchange changes them, moving
 * piece and kind together while slots_ stays, since it names places.
 */
#include "sim/bot_window.h"

#include <utility>

#include "board/rules/lines.h"

namespace sim {

BotWindow::BotWindow(const board::Grid& grid) : width_(grid.columns + 2), bottomRow_(grid.showBottomRow) {
    int rows = grid.showTopRow - grid.showBottomRow;
    std::size_t size = static_cast<std::size_t>(width_) * (rows + 2);
    pieces_.assign(size, nullptr);
    kinds_.assign(size, 0);
    slots_.assign(size, -1);
    // slot runs on across rows while at restarts past the border: with 9 columns the width is 11,
    // so the first square is 12.
    for (int row = grid.showBottomRow, slot = grid.index(row, 0); row < grid.showTopRow; ++row) {
        for (int col = 0, at = square(row, 0); col < grid.columns; ++col, ++slot, ++at) {
            const board::Piece& piece = grid.at(slot);
            const board::Piece* shown = piece.empty() ? nullptr : &piece;
            pieces_[at] = shown;
            kinds_[at] = static_cast<signed char>(board::lineKind(shown));
            slots_[at] = slot;
        }
    }
}

void BotWindow::exchange(int a, int b) {
    std::swap(pieces_[a], pieces_[b]);
    std::swap(kinds_[a], kinds_[b]);
}

}  // namespace sim
