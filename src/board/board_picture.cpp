/*
 * Turns the grid's state into text without changing it. Both board-wide forms and the window form
 * send each position through cellToken, which adds glass and lock marks to what contentToken says
 * of the piece. Rows are walked from the highest index down, because row numbers grow upwards
 * while text reads from the top.
 */
#include "board/board_picture.h"

#include <string>

#include "board/board_layer.h"

namespace board_picture {
namespace {

char colourLetter(ELE_TYPE type) {
    switch (type) {
        case ELE_RED:
            return 'r';
        case ELE_YELLOW:
            return 'y';
        case ELE_GREEN:
            return 'g';
        case ELE_BLUE:
            return 'b';
        case ELE_ORANGE:
            return 'o';
        case ELE_PINK:
            return 'p';
        case ELE_COLOR7:
            return '7';
        default:
            return '?';
    }
}

std::string withNumber(std::string prefix, int n) {
    prefix.append(std::to_string(n));
    return prefix;
}

// The role is tested before the kind, so a star or stone never shows a colour. Roles without a
// case, such as ELE_NORMAL, fall through to the colour and special marks.
std::string contentToken(const board::Piece& cell) {
    switch (cell.role) {
        case ELE_GAP:
            return "#";
        case ELE_GAP2_MARK:
            return ",";
        case ELE_STAR:
            return "S";
        case ELE_LEAF:
            return "l";
        case ELE_VIRUS:
            return "v";
        case ELE_VIRUS_MAKER:
            return "V";
        case ELE_STONE:
            return withNumber("X", cell.stoneType);
        case ELE_CLOUD:
            return withNumber(cell.hasDiamond ? "C" : "c", cell.diamondType);
        case ELE_BOMB:
            return withNumber(std::string(1, colourLetter(cell.kind)) + "@", cell.bombTime);
        default:
            break;
    }
    // Tested before colourLetter, which has no letter for this kind and would give "?".
    if (cell.kind == ELE_HYPERCUBE) return "H";
    std::string token(1, colourLetter(cell.kind));
    if (cell.modifier == MODIFIER_ROW_REMOVE) token += '=';
    if (cell.modifier == MODIFIER_COLUMN_REMOVE) token += '|';
    if (cell.modifier == MODIFIER_EXPLOSIVE) token += '*';
    return token;
}

}  // namespace

std::string cellToken(const board::Piece* piece, int glassLayers) {
    std::string token = piece ? contentToken(*piece) : "_";
    // The count must not be negative, since the cast would make it a huge length. Glass is added
    // even without a piece: an empty slot under two layers reads "_~~", a locked red row gem under
    // one "r=~%".
    token += std::string(static_cast<std::size_t>(glassLayers), '~');
    if (piece && piece->isLock) token += '%';
    return token;
}

std::vector<std::vector<std::string>> boardTokens(const board::Grid& grid) {
    std::vector<std::vector<std::string>> rows;
    // Grid row r lands at index rows - 1 - r of the result.
    for (int row = grid.rows - 1; row >= 0; --row) {
        std::vector<std::string>& line = rows.emplace_back();
        for (int col = 0; col < grid.columns; ++col)
            line.push_back(cellToken(grid.onBoard(row, col), grid.glass[grid.index(row, col)].layers));
    }
    return rows;
}

std::vector<std::vector<std::string>> boardTokens(const BoardLayer& board) {
    return boardTokens(board.grid());
}

std::vector<std::string> windowRows(const board::Grid& grid) {
    std::vector<std::string> rows;
    // showTopRow is exclusive and showBottomRow inclusive: 3 and 12 give rows 11 down to 3, nine
    // strings.
    for (int row = grid.showTopRow - 1; row >= grid.showBottomRow; --row) {
        std::string line;
        for (int col = 0; col < grid.columns; ++col) {
            if (col) line += ' ';
            line += cellToken(grid.onBoard(row, col), grid.glass[grid.index(row, col)].layers);
        }
        rows.push_back(line);
    }
    return rows;
}

}  // namespace board_picture
