// Board scrolling: a level taller than its window. When the round starts
// the map pans from the bottom of the level up to the window of its top
// rows; then, at every settled board with no cloud hiding a diamond in
// view, the map scrolls down by four rows (by what is left near the bottom)
// until a hidden diamond is in view or the bottom is reached. Rows that
// leave the window at the top are emptied into holes: the window only ever
// moves down. The bottom and top frame edges move against the map so that
// they keep their place on screen. While the map moves the board is busy,
// so no swap, hint or reshuffle can start on a window about to change.
// Depends on the cascade (the match pass, the spawn points) and the frame.
#include <algorithm>

#include "board/board_layer.h"
#include "board/rules/grid.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/io/tiled_map.h"
#include "platform/scene/sprite.h"

namespace {

constexpr double kPanTimePerRow = 0.35;
constexpr double kScrollTime = 0.8;
constexpr int kScrollRows = 4;
constexpr float kDesignHeight = 800;

void moveAll(const std::vector<qv::Sprite*>& pieces, double duration, float dy) {
    for (qv::Sprite* piece : pieces) piece->runAction(qv::MoveBy::create(duration, qv::Vec2(0, dy)));
}

}  // namespace

void BoardLayer::cbStartMapMoveAction() {
    if (showBottomRow < 1) {
        cbGameStartAction();
        return;
    }
    double duration = showBottomRow * kPanTimePerRow;
    float shownHeight = configMapItem.row * kCellSize;
    float mapHeight = tiledMap->getContentSize().height;
    float panBy = (shownHeight - mapHeight - 4) * tiledMap->getScale();
    tiledMap->runAction(qv::Sequence::create({qv::MoveBy::create(duration, qv::Vec2(0, panBy)),
                                              qv::CallFunc::create([this] { cbGameStartAction(); })}));
    // The bottom edge climbs from row 0 to the lowest shown row.
    moveAll(frameSpritesA, duration, -(shownHeight - mapHeight - winSize.height * 4 / kDesignHeight));
}

bool BoardLayer::hasHiddenDiamondInView() const {
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            const board::Piece* piece = grid_->shown(row, col);
            if (piece && piece->role == ELE_CLOUD && piece->hasDiamond) return true;
        }
    }
    return false;
}

void BoardLayer::mapMoveActionOnDiamond() {
    if (!hasHiddenDiamondInView()) {
        float tile = tiledMap->getTileSize().height;
        if (showBottomRow > kScrollRows - 1) {
            scrollMap(kScrollRows, -kScrollRows * tile, -kScrollRows * tile + 1);
            return;
        }
        if (showBottomRow >= 1) {
            int n = showBottomRow;
            scrollMap(n, -n * tile + 1.5f, -n * tile + 0.5f);
            return;
        }
    }
    // The window stops here. The rows that came in may line up with those
    // that were in view: the settled board is looked at once more. (Also at
    // the bottom of the level, where no cloud stopped the scroll: a line
    // left standing there would let any swap through.)
    if (isMapMoving) {
        isMapMoving = false;
        removeAll();
    }
}

void BoardLayer::scrollMap(int rowsToScroll, float frameShiftA, float frameShiftB) {
    isBusy = true;
    // The frame's moves start first, so that they also finish first in the
    // frame where the map's ends: the next scroll then starts each piece
    // from where this one put it.
    moveAll(frameSpritesA, kScrollTime, frameShiftA);
    moveAll(frameSpritesB, kScrollTime, frameShiftB);
    float by = rowsToScroll * tiledMap->getTileSize().height * tiledMap->getScale();
    tiledMap->runAction(qv::Sequence::create(
        {qv::MoveBy::create(kScrollTime, qv::Vec2(0, by)),
         qv::CallFunc::create([this, rowsToScroll] { cbMapMoveEndAction(rowsToScroll); })}));
}

void BoardLayer::cbMapMoveEndAction(int rowsScrolled) {
    showTopRow -= rowsScrolled;
    showBottomRow -= rowsScrolled;
    grid_->showTopRow = showTopRow;
    grid_->showBottomRow = showBottomRow;
    emptyRowsAboveWindow();
    if (showBottomRow == 0 && playBgUp && playBgUp->isVisible()) playBgUp->setVisible(false);
    setDataForCreateCellV();
    isMapMoving = true;
    isBusy = false;
    mapMoveActionOnDiamond();
}

// What leaves the window is lost: it neither scores nor counts for a goal.
// The rows become holes in looks too (no board squares, glass or frame
// sides of their own), so that nothing stale shows above the board once
// the upper background strip is gone.
void BoardLayer::emptyRowsAboveWindow() {
    auto aboveWindow = [this](const qv::Node* node) {
        return node->getPositionY() >= showTopRow * kCellSize;
    };
    auto isEdge = [this](const qv::Node* node) {
        return std::find(frameSpritesA.begin(), frameSpritesA.end(), node) != frameSpritesA.end() ||
               std::find(frameSpritesB.begin(), frameSpritesB.end(), node) != frameSpritesB.end();
    };
    std::vector<qv::Node*> stale;
    for (qv::Node* child : tiledMap->getChildren()) {
        bool decoration =
            child->getLocalZOrder() == kBoardSquareZOrder || (isFramePiece(child) && !isEdge(child));
        if (decoration && aboveWindow(child)) stale.push_back(child);
    }
    for (qv::Node* node : stale) node->removeFromParent();
    for (int row = showTopRow; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            int slot = index(row, col);
            board::Piece& piece = grid_->at(slot);
            if (!piece.empty() && piece.role == ELE_GAP) continue;
            if (GemCellEx* cell = pictureOf(piece.id)) {
                // The board must not keep pointing at a piece that is gone.
                if (cell == selectedGem) deselectCurrentGem();
                if (cell == itemTargetGem) itemTargetGem = nullptr;
                forgetPicture(piece.id);
                cell->removeFromParent();
            }
            piece = {};
            cells[slot] = nullptr;
            createSpecilBlock(row, col, SPE_GAP);
            board::Glass& glass = grid_->glass[slot];
            if (GemCellEx* picture = pictureOf(glass.id)) {
                forgetPicture(glass.id);
                picture->removeFromParent();
            }
            glass = {};
            glassCells[slot] = nullptr;
        }
    }
    showGrid();
}
