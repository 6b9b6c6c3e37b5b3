// Collect targets: counting one goal item and telling the game scene where
// it was collected, noticing when every goal is met, sea animals uncovered
// once no glass lies over them, stars brought in by the refill and
// collected at their exits. A goal's count only falls, and stops at 0.
// Depends on the board's cells and glass, and on the fall (a collected star
// starts it again).
#include <algorithm>

#include "board/board_layer.h"
#include "platform/scene/sprite.h"

namespace {

constexpr int kSeaAnimalCount = 4;  // score tally entry (weighed in scoring.cpp)

// Where an item was collected, in world space: a cell's position, or the
// centre of a sea animal's picture.
qv::Vec2 collectPoint(const GemCellEx* cell, const qv::Sprite* picture) {
    const qv::Node* item = cell ? static_cast<const qv::Node*>(cell) : picture;
    if (!item) return {};
    qv::Vec2 point = item->getPosition();
    if (!cell) {
        qv::Size size = picture->getContentSize();
        point += qv::Vec2(size.width * picture->getScaleX() / 2, size.height * picture->getScaleY() / 2);
    }
    return item->getParent() ? item->getParent()->convertToWorldSpace(point) : point;
}

}  // namespace

int BoardLayer::goalKindOf(ELE_TYPE type) {
    switch (type) {
        case ELE_RED:
            return COL_ITEMS_RED;
        case ELE_YELLOW:
            return COL_ITEMS_YELLOW;
        case ELE_GREEN:
            return COL_ITEMS_GREEN;
        case ELE_BLUE:
            return COL_ITEMS_BLUE;
        case ELE_ORANGE:
            return COL_ITEMS_ORANGE;
        case ELE_PINK:
            return COL_ITEMS_PINK;
        case ELE_STAR:
            return COL_ITEMS_STAR;
        case ELE_GLASS:
            return COL_ITEMS_GLASS;
        case ELE_CLOUD:
            return COL_ITEMS_DIAMOND;
        default:
            return 0;
    }
}

int BoardLayer::updateCollectItemsNum(GemCellEx* cell, qv::Sprite* picture, int type) {
    if (isCollectFull) return 0;
    int kind = cell ? goalKindOf(cell->eleType) : (type != 0 ? COL_ITEMS_SEA_ANIMAL : 0);
    if (kind == 0 || collectItems.empty()) return 0;
    auto goal = std::find_if(collectItems.begin(), collectItems.end(),
                             [&](const CollectItem& item) { return item.type == kind; });
    if (goal != collectItems.end() && goal->count >= 1) {
        goal->count -= 1;
        if (delegate)
            delegate->onCellMoveToCollectPoint(collectPoint(cell, picture), goal->type,
                                               cell ? nullptr : picture);
    }
    bool allMet = std::all_of(collectItems.begin(), collectItems.end(),
                              [](const CollectItem& item) { return item.count <= 0; });
    if (allMet) isCollectFull = isTargetDone = true;
    return 0;
}

// A picture is free once its rectangle (one unit smaller) meets no glass
// still on the board (each also one unit smaller), so neighbours that only
// touch along an edge do not cover it.
void BoardLayer::judgeCanCollectSeaAnima() {
    auto shrunk = [](qv::Rect box, qv::Size size) {
        box.size = qv::Size(size.width - 1, size.height - 1);
        return box;
    };
    std::vector<qv::Sprite*> pictures = seaAnimalSprites;
    for (qv::Sprite* picture : pictures) {
        qv::Size size = picture->getContentSize();
        qv::Rect area = shrunk(picture->getBoundingBox(), qv::Size(size.width * picture->getScaleX(),
                                                                   size.height * picture->getScaleY()));
        bool covered = std::any_of(glassCells.begin(), glassCells.end(), [&](const GemCellEx* glass) {
            return glass && area.intersects(shrunk(glass->getBoundingBox(), glass->getBoundingBox().size));
        });
        if (covered) continue;
        ++scoreTally[kSeaAnimalCount];
        std::erase(seaAnimalSprites, picture);
        updateCollectItemsNum(nullptr, picture, COL_ITEMS_SEA_ANIMAL);
    }
}

int BoardLayer::getItemNum(COL_ITEMS_TYPE type) const {
    auto goal = std::find_if(collectItems.begin(), collectItems.end(),
                             [&](const CollectItem& item) { return item.type == type; });
    return goal == collectItems.end() ? 0 : goal->count;
}

int BoardLayer::getStarNumOnBoard() const {
    int stars = 0;
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            const GemCellEx* cell = cells[index(row, col)];
            if (cell && cell->specilElement == ELE_STAR) ++stars;
        }
    }
    return stars;
}

// Always a star while none is on the board; in the last three to five moves
// more of them, the fewer moves are left and the more stars are missing.
int BoardLayer::shouldCreateStar() {
    int missing = getItemNum(COL_ITEMS_STAR);
    if (missing <= 0) return 0;
    int onBoard = getStarNumOnBoard();
    if (onBoard == 0) return 1;
    if (missing - onBoard <= 0) return 0;
    if (movesLeft < 3 || movesLeft > 5) return 0;
    return static_cast<int>(static_cast<double>(missing - onBoard) / (movesLeft - 2) + 0.5);
}

bool BoardLayer::isCanJudgeShouldCollectStar() {
    bool collected = false;
    for (int col = 0; col < columns; ++col) {
        for (int row = showBottomRow; row < showTopRow; ++row) {
            GemCellEx* star = cells[index(row, col)];
            if (!star || star->specilElement != ELE_STAR) continue;
            if (std::find(starExitIndexes.begin(), starExitIndexes.end(), index(row, col)) ==
                starExitIndexes.end())
                continue;
            updateCollectItemsNum(star, nullptr, 0);
            if (star == selectedGem) selectedGem = nullptr;
            cells[index(row, col)] = nullptr;
            star->removeFromParent();
            collected = true;
        }
    }
    if (collected) removeCellsToGaps();
    return collected;
}
