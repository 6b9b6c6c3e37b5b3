// The fall between two waves as the board plays it: the passes of the fall
// plan (rules/fall.h), one per frame, each moving pieces in the grid and
// queueing their pictures' paths, new pictures for the pieces that enter at
// the spawn points, and, when a pass moves nothing, every path played at
// once; the settle check follows the longest path.
// Depends on the pictures' paths (gem_cell_path.cpp) and goals.cpp (stars).
#include <algorithm>

#include "board/board_layer.h"
#include "board/rules/fall.h"
#include "board/rules/goals.h"
#include "platform/action/delayed_call.h"
#include "platform/action/instant.h"
#include "platform/base/log.h"

namespace {

constexpr double kSettleAfterFall = 0.3;

}  // namespace

void BoardLayer::cbShuffleDownAction() {
    removeCellsToGaps();
}

void BoardLayer::removeCellsToGaps() {
    removeGap2OnBoard();
    runAction(qv::CallFunc::create([this] { cbUpdownMoveAction(); }));
}

void BoardLayer::cbUpdownMoveAction() {
    board::FallRules rules;
    rules.moveType = configMapItem.moveType;
    rules.drawColour = [this] { return getColorFromColorItems(); };
    rules.wantsStar = [this](const board::Grid& grid) {
        return board::shouldCreateStar(collectItems, grid, movesLeft) >= 1;
    };
    rules.newId = [this] { return nextId_++; };
    board::FallPass pass = board::fallPass(*grid_, createCellPosList, rules);
    if (pass.repeatedColour && !reportedSpawnRepeat_) {
        qv::log("level %d: new cells repeat their colour (one colour in play)", level);
        reportedSpawnRepeat_ = true;
    }
    // The pictures of the pieces that came in, above their spawn points.
    for (const board::FallPass::Spawn& spawn : pass.spawns) {
        const board::Piece& piece = grid_->at(slotOf(spawn.id));
        GemCellEx* cell =
            addPicture(piece, getGemPosition(spawn.fromRow, grid_->colOf(spawn.slot)), kCellZOrder);
        if (spawn.star) addStarSparkle(cell);
    }
    for (const board::FallPass::Step& step : pass.steps)
        pictureOf(step.id)->addPosToArrayPos(ccPos::create(getGemPosition(step.row, step.col)));
    showGrid();
    if (pass.moved) {
        runAction(qv::CallFunc::create([this] { cbUpdownMoveAction(); }));
        return;
    }
    // Nothing moves any more: every queued path plays now, all at once.
    float longest = 0;
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            if (!board::isCanMove(grid_->shown(row, col))) continue;
            GemCellEx* cell = cells[index(row, col)];
            cell->runMoveAction();
            longest = std::max(longest, cell->moveTime);
        }
    }
    runAction(qv::DelayedCall::create(longest + kSettleAfterFall, [this] { cbFallEndAction(); }));
}
