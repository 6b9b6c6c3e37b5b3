// Objects and overlays that do nothing where they are. Where a thing is and
// what stands there is read from the board the game built, so that the
// checker and the game agree on every position.
#include "board/board_layer.h"
#include "board/level_file.h"
#include "lint/lint_checks.h"
#include "platform/io/tiled_map.h"

namespace lint {
namespace {

// A null cell does not count as a hole, so callers stay silent about a position that has no cell.
bool isHole(const GemCellEx* cell) {
    return cell && cell->specilElement == ELE_GAP;
}

// Objects are read from the map rather than the board, because an object off the board has no cell
// that could carry its settings.
void checkObjects(const LevelUnderCheck& level) {
    qv::TiledObjectGroup* group = level.map.getObjectGroup("object");
    if (!group) return;
    const BoardLayer& board = *level.board;
    for (const qv::Value& value : group->getObjects()) {
        const qv::ValueMap& object = value.asMap();
        auto [row, col] = level_file::objectPosition(object);
        bool onBoard = board.cellInBoard(row, col);
        int bombTimes = qv::valueAt(object, "bomb_times").asInt();
        // The result is tested for null before use, since the object may lie outside the board. No
        // cell counts as no bomb, so "bomb_times" off the board is reported too.
        const GemCellEx* cell = board.safeGetCell(row, col, true);
        if (bombTimes > 0 && !(cell && cell->specilElement == ELE_BOMB)) {
            std::string what = format(
                "\"bomb_times\" %d is set where there is no countdown bomb, so it does "
                "nothing; move the object onto a bomb (tiles 11-16) or remove it",
                bombTimes);
            if (onBoard) {
                level.warning(row, col, what);
            } else {
                // A finding's row and column are board positions, so an off-board place goes into
                // the text and the finding itself has no position.
                level.warning(what +
                              format(" (the object lies off the board, at row %d, column %d)", row, col));
            }
        }
        // Tested apart from "bomb_times": an off-board object with "bomb_times" 5 and
        // "collect_star" 1 gives two warnings.
        if (qv::valueAt(object, "collect_star").asInt() == 1 && !onBoard) {
            level.warning(
                format("a star exit lies off the board (row %d, column %d), so the game ignores it; move "
                       "the object onto the board",
                       row, col));
        }
    }
}

void checkLocks(const LevelUnderCheck& level) {
    qv::TiledLayer* locks = level.map.getLayer("lock");
    if (!locks) return;
    const BoardLayer& board = *level.board;
    for (int x = 0; x < board.columns; ++x) {
        for (int tileY = 0; tileY < board.rows; ++tileY) {
            // Tile rows count from the top and board rows from the bottom: with 9 rows, tileY 0 is
            // row 8 and tileY 8 is row 0.
            int row = board.rows - 1 - tileY;
            // Other tile ids on this layer lock nothing and are reported by checkTiles.
            if (locks->getTileGIDAt(x, tileY) != level_file::kLockGid) continue;
            if (!isHole(board.safeGetCell(row, x, true))) continue;
            level.warning(
                row, x,
                "a lock on a hole does nothing (there is no piece to lock); remove the lock or add a "
                "\"bg\" tile here");
        }
    }
}

void checkGlass(const LevelUnderCheck& level) {
    const BoardLayer& board = *level.board;
    // Glass and cells are parallel lists: the same index is the same square, and a null glass
    // entry means no glass there.
    for (std::size_t i = 0; i < board.glassCells.size(); ++i) {
        if (!board.glassCells[i]) continue;
        if (const char* why = whyGlassNeverBreaks(board.cells[i])) {
            level.warning(board.glassCells[i]->row, board.glassCells[i]->col,
                          format("this glass never breaks: it lies %s; move it or remove it", why));
        }
    }
}

}  // namespace

// The text returned is a fragment that must read on after "it lies" in checkGlass. It is a string
// literal, so callers may keep the pointer and must not free it.
const char* whyGlassNeverBreaks(const GemCellEx* under) {
    if (isHole(under)) return "on a hole (no \"bg\" tile)";
    if (under && under->specilElement == ELE_VIRUS_MAKER) return "under a virus source, which never goes";
    return nullptr;
}

// The three checks dereference the board without testing it, so call this only when level.board is
// not null.
void checkPlacements(const LevelUnderCheck& level) {
    checkObjects(level);
    checkLocks(level);
    checkGlass(level);
}

}  // namespace lint
