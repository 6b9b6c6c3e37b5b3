// Collect targets as the board reports them: one goal item counted
// (rules/goals.h) and the game scene told where it was collected, the goals
// met, sea animals uncovered once no glass lies over them, stars collected
// at their exits (which starts the fall again).
// Depends on the rules, the pictures and the fall.
#include <algorithm>

#include "board/board_layer.h"
#include "board/rules/goals.h"
#include "board/rules/scoring.h"
#include "platform/scene/sprite.h"

namespace {

// Where an item was collected, in world space: a piece's position, or the
// centre of a sea animal's picture.
qv::Vec2 collectPoint(const qv::Node* item, const qv::Sprite* picture) {
    if (!item) return {};
    qv::Vec2 point = item->getPosition();
    if (picture) {
        qv::Size size = picture->getContentSize();
        point += qv::Vec2(size.width * picture->getScaleX() / 2, size.height * picture->getScaleY() / 2);
    }
    return item->getParent() ? item->getParent()->convertToWorldSpace(point) : point;
}

}  // namespace

// `where` is the piece's picture, or the sea animal's picture (then `picture` too).
void BoardLayer::countGoal(int kind, const qv::Node* where, qv::Sprite* picture) {
    if (isCollectFull) return;
    board::GoalCount count = board::countGoal(collectItems, kind);
    if (count.counted && delegate)
        delegate->onCellMoveToCollectPoint(collectPoint(where, picture), count.type, picture);
    if (count.allMet) isCollectFull = isTargetDone = true;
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
        ++scoreTally[board::kSeaAnimalCount];
        std::erase(seaAnimalSprites, picture);
        countGoal(COL_ITEMS_SEA_ANIMAL, picture, picture);
    }
}

bool BoardLayer::isCanJudgeShouldCollectStar() {
    std::vector<int> stars = board::starsOnExits(*grid_, starExitIndexes);
    for (int slot : stars) {
        board::Piece& star = grid_->at(slot);
        GemCellEx* picture = pictureOf(star.id);
        countGoal(board::goalKindOf(star.kind), picture, nullptr);
        if (picture == selectedGem) selectedGem = nullptr;
        forgetPicture(star.id);
        star = {};
        cells[slot] = nullptr;
        picture->removeFromParent();
    }
    if (stars.empty()) return false;
    removeCellsToGaps();
    return true;
}
