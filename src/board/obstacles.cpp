// Obstacles hit in a removal wave: stones and clouds losing a level per hit
// and going at their last, the effect of breaking glass (the layers
// themselves break in the cascade, which also decides who hits whom), and
// locks coming off pieces. The viruses' and the bombs' turns are in
// viruses.cpp and bombs.cpp.
// Effects show only where the art is; without it the rules still apply.
// Depends on the cascade (removal callback, slots), scoring (labels, tally)
// and goals (the hidden diamond).
#include <cstdio>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "platform/action/composite.h"
#include "platform/action/tweens.h"
#include "platform/io/tiled_map.h"

namespace {

constexpr double kShrinkTime = 0.01;
constexpr float kShrunkScale = 0.01f;
// Stone hits show their effect only for players of a host level above this.
constexpr int kStoneEffectAppLevel = 10;
constexpr int kHitPoints = 100;
constexpr int kDiamondLabel = 500;  // shown only: the hit's 100 is all the score gets

// Score tally entries fed here (the weights are scoring.cpp's).
constexpr int kStoneHitCount = 3;
constexpr int kCloudHitCount = 5;

}  // namespace

qv::Node* BoardLayer::playEffectOnCell(const char* csbName, const GemCellEx* cell,
                                       std::function<void()> done) {
    return addEffect(csbName, cell->getPosition(), kObstacleEffectDepth, 1, std::move(done));
}

void BoardLayer::judgeStoneCellTimes(GemCellEx* stone, qv::FiniteTimeAction* removal) {
    ++scoreTally[kStoneHitCount];
    if (appLevel > kStoneEffectAppLevel) stoneCrushEffect(stone);
    showCellScore(stone, kHitPoints);
    if (stone->stoneType >= 2) {
        stone->setStoneType(stone->stoneType - 1);
        return;
    }
    emptySlotOf(stone);
    stone->runAction(removal);
}

// The effect grows as the stone weakens: "yanshi1" is its last hit, which breaks it.
void BoardLayer::stoneCrushEffect(GemCellEx* stone) {
    if (stone->stoneType < 1 || stone->stoneType > 5) return;
    char layout[48];
    std::snprintf(layout, sizeof layout, "effect/play_effect_yanshi%d.csb", stone->stoneType);
    playEffectOnCell(layout, stone);
    board_art::playSound("sounds/effect_clear_stone.ogg");
}

void BoardLayer::judgeDiamondCloudCellTimes(GemCellEx* cloud, qv::FiniteTimeAction* removal) {
    showCellScore(cloud, kHitPoints);
    ++scoreTally[kCloudHitCount];
    if (cloud->diamondType >= 2) {
        cloud->setDiamondType(cloud->diamondType - 1);
        return;
    }
    if (cloud->hasDiamond) {
        showCellScore(cloud, kDiamondLabel);
        updateCollectItemsNum(cloud, nullptr, 0);
    }
    emptySlotOf(cloud);
    cloud->runAction(qv::Sequence::create({qv::ScaleTo::create(kShrinkTime, kShrunkScale), removal}));
}

// The first of three layers cracks without a show; the last two splinter.
void BoardLayer::glassCrushEffect(GemCellEx* glass) {
    if (glass->glassType != 1 && glass->glassType != 2) return;
    playEffectOnCell("effect/play_effect_ice.csb", glass);
    board_art::playSound("sounds/effect_clear_glass.ogg");
}

void BoardLayer::deleteSpecileGem(GemCellEx* cell) {
    if (cell->isLock && cell->specilElement != ELE_LEAF) {
        playEffectOnCell("effect/play_effect_lock.csb", cell);
        board_art::playSound("sounds/effect_clear_lock.ogg");
        cell->setIsLock(false);
    }
    cell->removeType = REMOVE_DEFAULT;
    cell->isMarked = false;
}
