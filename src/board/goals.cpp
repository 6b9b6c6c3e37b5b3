// Collect targets: counting one goal item and telling the game scene where
// it was collected, and noticing when every goal is met. Not here yet (the
// obstacles and goals work completes this file): sea animals uncovered by
// glass, stars brought in by the refill and collected at their exits.
#include <algorithm>

#include "board/board_layer.h"
#include "platform/scene/sprite.h"

namespace {

// The goal a removed cell counts for, by its kind; 0 when none.
int goalKindOf(ELE_TYPE type) {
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

}  // namespace

int BoardLayer::updateCollectItemsNum(GemCellEx* cell, qv::Sprite* picture, int type) {
    if (isCollectFull) return 0;
    int kind = cell ? goalKindOf(cell->eleType) : (type != 0 && picture ? COL_ITEMS_SEA_ANIMAL : 0);
    if (kind == 0 || collectItems.empty()) return 0;
    auto goal = std::find_if(collectItems.begin(), collectItems.end(),
                             [&](const CollectItem& item) { return item.type == kind; });
    if (goal != collectItems.end() && goal->count >= 1) {
        goal->count -= 1;
        if (delegate) {
            qv::Vec2 point;
            if (cell) {
                point = cell->getParent() ? cell->getParent()->convertToWorldSpace(cell->getPosition())
                                          : cell->getPosition();
            } else {
                qv::Size size = picture->getContentSize();
                qv::Vec2 centre = picture->getPosition() + qv::Vec2(size.width * picture->getScaleX() / 2,
                                                                    size.height * picture->getScaleY() / 2);
                point = picture->getParent() ? picture->getParent()->convertToWorldSpace(centre) : centre;
            }
            delegate->onCellMoveToCollectPoint(point, goal->type, cell ? nullptr : picture);
        }
    }
    bool allMet = std::all_of(collectItems.begin(), collectItems.end(),
                              [](const CollectItem& item) { return item.count <= 0; });
    if (allMet) isCollectFull = isTargetDone = true;
    return 0;
}

// Not yet: the refill brings no stars.
int BoardLayer::shouldCreateStar() {
    return 0;
}

// Not yet: stars reaching their exits are not collected.
bool BoardLayer::isCanJudgeShouldCollectStar() {
    return false;
}

// Not yet: sea animals are not looked at.
void BoardLayer::judgeCanCollectSeaAnima() {}
