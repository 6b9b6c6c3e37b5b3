// The rule state of one board as a plain value: per slot the piece that
// stands there (its kind and colour, special, pending special, obstacle
// strengths, lock, the marks of the current wave) and the glass over it,
// and the window of rows in play. The rules (the other files of this
// folder) take a grid and say what happened; the board owns one and shows
// it. Copying a grid copies the whole board: a query may try a swap on a
// copy without touching the board.
// Depends on the board's vocabulary (board_types.h) only.
#pragma once

#include <vector>

#include "board/board_types.h"

namespace board {

// What stands in one slot. `id` names the piece for whoever draws it: the
// same piece keeps its id as it moves; 0 is an empty slot.
struct Piece {
    int id = 0;
    ELE_TYPE kind = ELE_NONE;    // the cell's eleType: for gems the colour, what lines compare
    ELE_TYPE role = ELE_NORMAL;  // its specilElement
    GemCellModifier modifier = MODIFIER_NONE;
    GemCellModifier pendingModifier = MODIFIER_NONE;
    GemCellRemoveType removeType = REMOVE_DEFAULT;
    int bombTime = 0;
    int stoneType = 0;
    int diamondType = 0;
    bool hasDiamond = false;
    bool isLock = false;
    bool canSwap = true;
    bool canExplode = true;
    // The marks of the current removal wave.
    bool isMarked = false;
    bool isInvincible = false;  // turns into a special in this wave and survives it
    bool isExploded = false;
    bool isNewModifier = false;
    bool isExplodeRemove = false;
    bool isColorBombSpecial = false;  // lives until the piece goes

    bool empty() const { return id == 0; }
    bool hasSpecial() const { return modifier >= MODIFIER_EXPLOSIVE && modifier <= MODIFIER_HYPERCUBE; }
    // A gem of a colour (specials and countdown bombs included): what makes lines.
    bool isColorGem() const { return !empty() && kind >= ELE_RED && kind <= ELE_BOMB; }
    bool isHole() const { return !empty() && (role == ELE_GAP || kind == ELE_GAP); }
    bool isPlaceholder() const { return !empty() && role == ELE_GAP2_MARK; }
};

// The glass over a slot: layers 1 to 3, 0 for none.
struct Glass {
    int id = 0;
    int layers = 0;
    bool empty() const { return id == 0; }
};

enum class Axis { Row, Column };  // a line across, or a line down

struct Grid {
    int rows = 0, columns = 0;
    int showBottomRow = 0, showTopRow = 0;  // the window: showBottomRow <= row < showTopRow
    std::vector<Piece> pieces;              // rows × columns, index row × columns + column
    std::vector<Glass> glass;

    Grid() = default;
    Grid(int rowCount, int columnCount)
        : rows(rowCount),
          columns(columnCount),
          showTopRow(rowCount),
          pieces(static_cast<std::size_t>(rowCount) * columnCount),
          glass(pieces.size()) {}

    int index(int row, int col) const { return row * columns + col; }
    int rowOf(int slot) const { return slot / columns; }
    int colOf(int slot) const { return slot % columns; }
    bool inBoard(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < columns; }
    bool inWindow(int row, int col) const {
        return row >= showBottomRow && row < showTopRow && col >= 0 && col < columns;
    }
    int size() const { return static_cast<int>(pieces.size()); }

    Piece& at(int slot) { return pieces[static_cast<std::size_t>(slot)]; }
    const Piece& at(int slot) const { return pieces[static_cast<std::size_t>(slot)]; }
    // The piece at (row, col) of the window, or null outside it or where the slot is empty.
    const Piece* shown(int row, int col) const {
        if (!inWindow(row, col)) return nullptr;
        const Piece& piece = pieces[static_cast<std::size_t>(index(row, col))];
        return piece.empty() ? nullptr : &piece;
    }
    Piece* shown(int row, int col) {
        return const_cast<Piece*>(static_cast<const Grid&>(*this).shown(row, col));
    }
    // The same on the whole board.
    const Piece* onBoard(int row, int col) const {
        if (!inBoard(row, col)) return nullptr;
        const Piece& piece = pieces[static_cast<std::size_t>(index(row, col))];
        return piece.empty() ? nullptr : &piece;
    }
    Piece* onBoard(int row, int col) {
        return const_cast<Piece*>(static_cast<const Grid&>(*this).onBoard(row, col));
    }
    // The kind at (row, col) of the whole board; ELE_NONE outside or where empty.
    ELE_TYPE kindAt(int row, int col) const {
        const Piece* piece = onBoard(row, col);
        return piece ? piece->kind : ELE_NONE;
    }
};

}  // namespace board
