// What a round can reach: a window where no swap can ever be made, goal
// items in rows the board scrolls away from before any move is made there,
// and the file's numbers that make no sense (a goal below 0, a sea animal
// of no size, a board of holes only). The scroll is followed as the game
// makes it: the window starts at the top rows and, at every settled board
// without a cloud hiding a diamond in view, moves down four rows (what is
// left at the bottom); the board waits for moves only where a hidden
// diamond holds it, and at the bottom.
#include <cmath>
#include <set>

#include "board/board_layer.h"
#include "board/level_file.h"
#include "lint/lint_checks.h"
#include "platform/io/tiled_map.h"

namespace lint {
namespace {

constexpr int kScrollRows = 4;

bool swappable(const GemCellEx* cell) {
    return cell && cell->canSwap && !cell->isLock && cell->specilElement != ELE_GAP &&
           cell->specilElement != ELE_GAP2_MARK;
}

bool hidesDiamond(const GemCellEx* cell) {
    return cell && cell->specilElement == ELE_CLOUD && cell->hasDiamond;
}

// The rows in which the board waits for moves, as the scroll would go.
std::set<int> rowsPlayed(const BoardLayer& board) {
    std::set<int> played;
    int shown = board.showTopRow - board.showBottomRow;
    for (int bottom = board.showBottomRow;; bottom -= std::min(kScrollRows, bottom)) {
        bool held = bottom == 0;
        for (int row = bottom; row < bottom + shown && !held; ++row) {
            for (int col = 0; col < board.columns && !held; ++col)
                held = hidesDiamond(board.safeGetCell(row, col, true));
        }
        if (held) {
            for (int row = bottom; row < bottom + shown; ++row) played.insert(row);
        }
        if (bottom == 0) return played;
    }
}

void checkFirstWindow(const LevelUnderCheck& level) {
    const BoardLayer& board = *level.board;
    bool anyPiece = false;
    for (int row = 0; row < board.rows && !anyPiece; ++row) {
        for (int col = 0; col < board.columns && !anyPiece; ++col) {
            const GemCellEx* cell = board.safeGetCell(row, col, true);
            anyPiece = cell && cell->specilElement != ELE_GAP;
        }
    }
    if (!anyPiece) {
        level.error(
            "every position is a hole (no \"bg\" tile anywhere), so there is nothing to play; add board "
            "squares");
        return;
    }
    for (int row = board.showBottomRow; row < board.showTopRow; ++row) {
        for (int col = 0; col < board.columns; ++col) {
            const GemCellEx* cell = board.safeGetCell(row, col, false);
            if (!swappable(cell)) continue;
            if (swappable(board.safeGetCell(row + 1, col, false)) ||
                swappable(board.safeGetCell(row, col + 1, false)))
                return;
        }
    }
    // Nothing can be swapped, so nothing is ever removed and no obstacle ever breaks.
    level.error(
        format("in the rows shown at the start (%d to %d) no two neighbouring pieces can be swapped, so "
               "no move can ever be made; free some squares",
               board.showBottomRow, board.showTopRow - 1));
}

// Goal items that lie only in rows where the board never waits for a move.
void checkScrolledAway(const LevelUnderCheck& level) {
    const BoardLayer& board = *level.board;
    if (board.showBottomRow == 0) return;
    std::set<int> played = rowsPlayed(board);
    auto away = [&](int row, int col, const char* what) {
        if (played.count(row)) return;
        level.warning(
            row, col,
            format("this %s lies in rows the board scrolls away from before a move is made there (it "
                   "waits only where a cloud hides a diamond, and at the bottom); move it or hold the "
                   "window here with a diamond",
                   what));
    };
    if (hasGoal(board, COL_ITEMS_STAR)) {
        for (int exit : board.starExitIndexes) away(exit / board.columns, exit % board.columns, "star exit");
    }
    for (std::size_t i = 0; i < board.cells.size(); ++i) {
        int row = static_cast<int>(i) / board.columns, col = static_cast<int>(i) % board.columns;
        if (hasGoal(board, COL_ITEMS_GLASS) && board.glassCells[i]) away(row, col, "glass of the glass goal");
        if (hasGoal(board, COL_ITEMS_DIAMOND) && hidesDiamond(board.cells[i]))
            away(row, col, "diamond cloud");
    }
}

void checkNumbers(const LevelUnderCheck& level) {
    for (int kind = COL_ITEMS_STAR; kind <= COL_ITEMS_PINK; ++kind) {
        int count = level_file::intProperty(level.map, "num" + std::to_string(kind));
        if (count < 0)
            level.error(
                format("\"num%d\" is %d; a goal counts what is still to collect, 0 or more", kind, count));
    }
    qv::TiledObjectGroup* group = level.map.getObjectGroup("object");
    if (!group) return;
    for (const qv::Value& value : group->getObjects()) {
        const qv::ValueMap& object = value.asMap();
        int anima = qv::valueAt(object, "anima").asInt();
        if (anima != 1 && anima != 2) continue;
        float width = qv::valueAt(object, "width").asFloat(),
              height = qv::valueAt(object, "height").asFloat();
        if (width > 0 && height > 0) continue;
        auto [row, col] = level_file::objectPosition(object);
        level.error(row, col,
                    format("this sea animal is %g x %g: it covers nothing, so it is freed at the first glass "
                           "that breaks; give the object the size of the animal",
                           width, height));
    }
}

}  // namespace

void checkReach(const LevelUnderCheck& level) {
    checkNumbers(level);
    if (!level.board) return;
    checkFirstWindow(level);
    checkScrolledAway(level);
}

}  // namespace lint
