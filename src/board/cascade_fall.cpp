// The fall between two waves: straight falls (through holes when the level's
// "move_type" is 0), diagonal slides into gaps nothing can fall into, and
// new cells entering at each column's spawn point, stacked above it. A pass
// moves cells only in the array and queues their paths; passes repeat, one
// per frame, until nothing moves, and then every path plays at once.
// Depends on the cells' paths (gem_cell_path.cpp) and goals.cpp (stars).
#include <algorithm>

#include "board/board_layer.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/base/log.h"

namespace {

constexpr double kSettleAfterFall = 0.3;
// Draws of a new colour before a spawn keeps the colour of the one before it
// (a level with one colour can never draw another).
constexpr int kMaxSpawnRedraws = 32;

}  // namespace

void BoardLayer::cbShuffleDownAction() {
    removeCellsToGaps();
}

void BoardLayer::removeCellsToGaps() {
    removeGap2OnBoard();
    runAction(qv::CallFunc::create([this] { cbUpdownMoveAction(); }));
}

CreatCellPosData* BoardLayer::isCanCreateNewCell(int position) {
    auto it = std::find_if(createCellPosList.begin(), createCellPosList.end(),
                           [&](const CreatCellPosData& p) { return p.index == position; });
    return it == createCellPosList.end() ? nullptr : &*it;
}

bool BoardLayer::isCanMove(const GemCellEx* cell) {
    if (!cell || cell->isLock) return false;
    if (isColorGem(cell) || cell->eleType == ELE_HYPERCUBE) return true;
    ELE_TYPE role = cell->specilElement;
    return role == ELE_BOMB || role == ELE_STAR || role == ELE_LEAF || role == ELE_LOCK;
}

bool BoardLayer::isHoleAt(int row, int col) const {
    const GemCellEx* cell = safeGetCell(row, col, false);
    return cell && (cell->specilElement == ELE_GAP || cell->eleType == ELE_GAP);
}

bool BoardLayer::isEmptyInWindow(int row, int col) const {
    return cellInCurShowBoard(row, col) && !cells[index(row, col)];
}

void BoardLayer::moveCellTo(GemCellEx* cell, int row, int col) {
    emptySlotOf(cell);
    setCell(row, col, cell);
    cell->addPosToArrayPos(ccPos::create(getGemPosition(row, col)));
}

// A new cell for the empty spawn slot (row, col), placed above the cells
// spawned there before it in this pass, never of the same kind as the last one.
void BoardLayer::spawnCell(int row, int col, CreatCellPosData& spawn) {
    GemCellEx* cell =
        shouldCreateStar() >= 1 ? createSpecilBlock(row, col, SPE_STAR) : createBlock(row, col, 0);
    cell->setPosition(getGemPosition(row + spawn.count, col));
    // A spawn point does not repeat a colour. A star is no colour: recoloured,
    // it would look and line up like a gem, count for a colour goal, and the
    // star the goal needed would be lost.
    bool star = cell->specilElement == ELE_STAR;
    for (int draws = 0; !star && cell->eleType == spawn.lastEleType; ++draws) {
        if (draws == kMaxSpawnRedraws) {
            if (!reportedSpawnRepeat_)
                qv::log("level %d: new cells repeat their colour (one colour in play)", level);
            reportedSpawnRepeat_ = true;
            break;
        }
        ELE_TYPE colour = getColorFromColorItems();
        cell->setElementTexture(colour == ELE_NONE ? ELE_RED : colour);
    }
    spawn.lastEleType = cell->eleType;
    for (int r = row + spawn.count - 1; r >= row; --r) {
        cell->addPosToArrayPos(ccPos::create(getGemPosition(r, col)));
    }
    spawn.count += 1;
}

// Through the holes below a cell into the first free slot under them.
bool BoardLayer::fallThroughHoles(GemCellEx* cell) {
    int col = cell->col, target = cell->row - 1;
    if (!isHoleAt(target, col)) return false;
    while (isHoleAt(target, col)) --target;
    if (!isEmptyInWindow(target, col)) return false;
    for (int r = cell->row - 1; r > target; --r)
        cell->addPosToArrayPos(ccPos::create(getGemPosition(r, col)));
    moveCellTo(cell, target, col);
    return true;
}

// A: each column from the left, top to bottom; after each fall the column is looked at again from its top.
bool BoardLayer::fallStraight() {
    bool moved = false;
    for (int col = 0; col < columns; ++col) {
        int row = showTopRow - 1;
        while (row >= showBottomRow) {
            GemCellEx* cell = cells[index(row, col)];
            if (!cell) {
                if (CreatCellPosData* spawn = isCanCreateNewCell(index(row, col))) {
                    spawnCell(row, col, *spawn);
                    moved = true;
                    continue;  // the new cell may fall further
                }
                --row;
                continue;
            }
            bool fell = false;
            if (isCanMove(cell)) {
                if (isEmptyInWindow(row - 1, col)) {
                    moveCellTo(cell, row - 1, col);
                    fell = true;
                } else if (configMapItem.moveType == 0) {
                    fell = fallThroughHoles(cell);
                }
            }
            if (fell) {
                moved = true;
                row = showTopRow - 1;
            } else {
                --row;
            }
        }
    }
    return moved;
}

// One slide of the cell at (r, c): down-left, down, or down-right, where the
// right neighbour falls straight into the slot when it can. `nextCol` is the
// column the scan goes on with.
bool BoardLayer::slideCell(GemCellEx* cell, int& nextCol) {
    int row = cell->row, col = cell->col;
    nextCol = col == 0 ? 0 : col - 1;
    if (isEmptyInWindow(row - 1, col - 1)) {
        moveCellTo(cell, row - 1, col - 1);
    } else if (isEmptyInWindow(row - 1, col)) {
        moveCellTo(cell, row - 1, col);
    } else if (isEmptyInWindow(row - 1, col + 1)) {
        GemCellEx* right = safeGetCell(row, col + 1, false);
        if (isCanMove(right)) {
            moveCellTo(right, row - 1, col + 1);
            nextCol = col;
        } else {
            moveCellTo(cell, row - 1, col + 1);
        }
    } else {
        return false;
    }
    return true;
}

// B: each column from the left, top to bottom; after a slide the scan goes
// back to the row above in the column to the left.
bool BoardLayer::slideDiagonally() {
    bool moved = false;
    int col = 0, row = showTopRow - 1;
    while (col < columns) {
        if (row < showBottomRow) {
            ++col;
            row = showTopRow - 1;
            continue;
        }
        GemCellEx* cell = cells[index(row, col)];
        if (!cell) {
            if (CreatCellPosData* spawn = isCanCreateNewCell(index(row, col))) {
                spawnCell(row, col, *spawn);
                moved = true;
                continue;
            }
            --row;
            continue;
        }
        int nextCol = col;
        if (isCanMove(cell) && slideCell(cell, nextCol)) {
            moved = true;
            col = nextCol;
            row = std::min(row + 1, showTopRow - 1);
        } else {
            --row;
        }
    }
    return moved;
}

void BoardLayer::cbUpdownMoveAction() {
    bool moved = fallStraight();
    moved = slideDiagonally() || moved;
    for (CreatCellPosData& spawn : createCellPosList) spawn.count = 1;
    if (moved) {
        runAction(qv::CallFunc::create([this] { cbUpdownMoveAction(); }));
        return;
    }
    // Nothing moves any more: every queued path plays now, all at once.
    float longest = 0;
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* cell = cells[index(row, col)];
            if (!isCanMove(cell)) continue;
            cell->runMoveAction();
            longest = std::max(longest, cell->moveTime);
        }
    }
    runAction(qv::Sequence::create({qv::DelayTime::create(longest + kSettleAfterFall),
                                    qv::CallFunc::create([this] { cbFallEndAction(); })}));
}
