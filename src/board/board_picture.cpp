#include "board/board_picture.h"

#include <string>

#include "board/board_layer.h"
#include "board/gem_cell_ex.h"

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

std::string contentToken(const GemCellEx& cell) {
    switch (cell.specilElement) {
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
            return withNumber(std::string(1, colourLetter(cell.eleType)) + "@", cell.bombTime);
        default:
            break;
    }
    if (cell.eleType == ELE_HYPERCUBE) return "H";
    std::string token(1, colourLetter(cell.eleType));
    if (cell.modifier == MODIFIER_ROW_REMOVE) token += '=';
    if (cell.modifier == MODIFIER_COLUMN_REMOVE) token += '|';
    if (cell.modifier == MODIFIER_EXPLOSIVE) token += '*';
    return token;
}

}  // namespace

std::string cellToken(const GemCellEx* cell, const GemCellEx* glass) {
    std::string token = cell ? contentToken(*cell) : "_";
    if (glass) token += std::string(static_cast<std::size_t>(glass->glassType), '~');
    if (cell && cell->isLock) token += '%';
    return token;
}

std::vector<std::vector<std::string>> boardTokens(const BoardLayer& board) {
    std::vector<std::vector<std::string>> grid;
    for (int row = board.rows - 1; row >= 0; --row) {
        std::vector<std::string>& line = grid.emplace_back();
        for (int col = 0; col < board.columns; ++col) {
            line.push_back(cellToken(board.safeGetCell(row, col, true), board.safeGetGlass(row, col)));
        }
    }
    return grid;
}

}  // namespace board_picture
