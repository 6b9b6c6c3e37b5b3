// The colour bomb: swapped with a coloured piece, or reached by an effect
// (then on a random level colour), it charges, then shoots a star at every
// piece of its colour in view. With a plain partner (or none) the pieces hit
// are marked, the specials among them fire, and everything goes in one
// wave. With a special partner every piece hit becomes a special of the
// partner's kind, and the sequencer fires them one at a time, each with its
// own wave. While a sequence runs, `isColorBombRunning` holds back the
// round's end and the player's next swap. Several bombs may go off in one
// wave (an effect reaching each): the flag stays set until the last of
// their sequences is over, and a bomb already going off does not go off
// again when the chain reaches it a second time.
// Depends on the rules (targets, the chain), power_pieces.cpp (the creation effect) and the cascade.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/rules/reach.h"
#include "platform/action/composite.h"
#include "platform/action/delayed_call.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/base/random.h"
#include "platform/io/tiled_map.h"
#include "platform/scene/sprite.h"

namespace {

constexpr int kChargeDepth = 10;
constexpr float kChargeScale = 1.2f;
constexpr int kStarDepth = 99;
constexpr double kStarStart = 0.01;
constexpr double kStarFlight = 0.5;
constexpr double kBombMarkAfterPlain = 0.1;
constexpr double kBombMarkAfterSpecials = 0.3;
constexpr double kSequencerTick = 0.02;
// Ticks of a still board before the sequencer goes on.
constexpr int kStillTicks = 3;
constexpr const char* kStarPicture = "other/shootting_star_1.png";

const char* starSound(GemCellModifier partner) {
    switch (partner) {
        case MODIFIER_EXPLOSIVE:
            return "sounds/16same_bomb.ogg";
        case MODIFIER_ROW_REMOVE:
        case MODIFIER_COLUMN_REMOVE:
            return "sounds/15same_line.ogg";
        default:
            return "sounds/14same_normal.ogg";
    }
}

bool isLineOrBlast(GemCellModifier m) {
    return m == MODIFIER_EXPLOSIVE || m == MODIFIER_ROW_REMOVE || m == MODIFIER_COLUMN_REMOVE;
}

}  // namespace

bool BoardLayer::canExplode5Xiao(ELE_TYPE colour, int bombId) const {
    int slot = slotOf(bombId);
    if (slot < 0) return false;
    return board::canGoOff(colour, grid_->at(slot), bombsGoingOff_);
}

// Set while a bomb charges, shoots or waits for its wave, or a sequencer runs.
void BoardLayer::updateColorBombRunning() {
    isColorBombRunning = colorBombsPending_ > 0 || isScheduled(kColorBombScheduleKey) ||
                         isScheduled(kColorBombNormalScheduleKey);
}

void BoardLayer::explode5Xiao(ELE_TYPE colour, int partnerId, int bombId) {
    if (!canExplode5Xiao(colour, bombId)) return;
    startColourBomb(colour, partnerId, bombId);
}

void BoardLayer::startColourBomb(ELE_TYPE colour, int partnerId, int bombId) {
    int partnerSlot = partnerId ? slotOf(partnerId) : -1;
    GemCellModifier kind = partnerSlot >= 0 ? grid_->at(partnerSlot).modifier : MODIFIER_NONE;
    bombsGoingOff_.push_back(bombId);
    ++colorBombsPending_;
    isColorBombRunning = true;
    auto shoot = [this, colour, partnerId, bombId, kind] {
        shootColorBombStars(colour, partnerId, bombId, kind);
    };
    addEffect("effect/play_effect_tongsexiaochu01.csb", pictureOf(bombId)->getPosition(), kChargeDepth,
              kChargeScale, shoot);
}

void BoardLayer::shootColorBombStars(ELE_TYPE colour, int partnerId, int bombId, GemCellModifier kind) {
    bool plain = !isLineOrBlast(kind);
    // A bomb that left the board while charging has nothing to shoot from.
    int bombSlot = slotOf(bombId);
    std::vector<int> targets;
    if (bombSlot >= 0) {
        for (int slot : board::colourBombTargets(*grid_, colour)) targets.push_back(grid_->at(slot).id);
    }
    auto partnerDone = [&] {
        int partnerSlot = partnerId ? slotOf(partnerId) : -1;
        if (partnerSlot >= 0 && plain) grid_->at(partnerSlot).isExplodeRemove = false;
        showGrid();
    };
    if (targets.empty()) {
        // The bomb stays where it is, free to go off again later.
        std::erase(bombsGoingOff_, bombId);
        --colorBombsPending_;
        updateColorBombRunning();
        partnerDone();
        return;
    }
    isHoldFall = isColorBombRunning = true;
    grid_->at(bombSlot).isExploded = true;
    setIsNext(true);
    qv::Vec2 from = pictureOf(bombId)->getPosition();
    qv::SpriteFrame* picture = board_art::pictureFrame(kStarPicture);
    auto inFlight = std::make_shared<std::size_t>(targets.size());
    for (int target : targets) {
        qv::Vec2 to = pictureOf(target)->getPosition();
        qv::Sprite* star = picture ? qv::Sprite::createWithSpriteFrame(picture) : qv::Sprite::create();
        star->setAnchorPoint(qv::Vec2(0.8f, 0.5f));
        star->setPosition(from);
        star->setRotation(
            static_cast<float>(std::atan2(from.x - to.x, from.y - to.y) * 180 / std::numbers::pi + 90));
        tiledMap->addChild(star, kStarDepth);
        board_art::playSound(starSound(kind));
        star->runAction(qv::Sequence::create(
            {qv::DelayTime::create(kStarStart), qv::MoveTo::create(kStarFlight, to),
             qv::CallFunc::create([this, target, kind, inFlight, bombId](qv::Node* node) {
                 node->removeFromParent();
                 starLanded(target, kind);
                 if (--*inFlight == 0) afterLastStar(bombId, kind);
             })}));
    }
    partnerDone();
}

void BoardLayer::starLanded(int targetId, GemCellModifier kind) {
    // A piece that has left the board meanwhile is not there to hit.
    int slot = slotOf(targetId);
    if (slot < 0) return;
    board::Piece& target = grid_->at(slot);
    if (isLineOrBlast(kind)) {
        if (target.modifier == MODIFIER_NONE) {
            bool even = qv::SharedRandom::shared().next() % 2 == 0;
            target.modifier = kind == MODIFIER_EXPLOSIVE ? MODIFIER_EXPLOSIVE
                              : even                     ? MODIFIER_COLUMN_REMOVE
                                                         : MODIFIER_ROW_REMOVE;
        }
        target.isColorBombSpecial = true;
        showGrid();
        changeModifierSoon(targetId);
        return;
    }
    target.isExploded = target.isMarked = true;
    target.removeType =
        target.modifier != MODIFIER_NONE ? static_cast<GemCellRemoveType>(target.modifier) : REMOVE_HYPERCUBE;
    if (isLineOrBlast(target.modifier)) {
        target.isExploded = false;
        board::EffectChain chain = effectChain();
        chain.explodeGem(grid_->rowOf(slot), grid_->colOf(slot),
                         static_cast<GemCellRemoveType>(target.modifier));
        showChain(chain);
        return;
    }
    showGrid();
}

// The bomb itself goes with the sequence's first wave; then the sequencer starts.
void BoardLayer::afterLastStar(int bombId, GemCellModifier kind) {
    bool plain = !isLineOrBlast(kind);
    auto handOver = [this, bombId, plain] {
        int slot = slotOf(bombId);
        if (slot >= 0) {
            board::Piece& bomb = grid_->at(slot);
            if (plain || !bomb.isMarked) bomb.isInvincible = false;
            bomb.isExploded = bomb.isMarked = true;
            bomb.removeType = REMOVE_HYPERCUBE;
            showGrid();
        }
        colorBombState.restart(ColourBombStep::Start);
        --colorBombsPending_;
        // One sequencer at a time: the one firing specials also takes what a
        // plain bomb marked, in its next wave.
        if (!plain) {
            unschedule(kColorBombNormalScheduleKey);
            schedule([this](float dt) { updateExplode5XiaoGem(dt); }, kSequencerTick, kColorBombScheduleKey,
                     [this] { return colorBombTickIdle(); });
        } else if (!isScheduled(kColorBombScheduleKey)) {
            schedule([this](float dt) { updateExplode5XiaoNormalGem(dt); }, kSequencerTick,
                     kColorBombNormalScheduleKey, [this] { return colorBombTickIdle(); });
        }
    };
    runAction(qv::DelayedCall::create(plain ? kBombMarkAfterPlain : kBombMarkAfterSpecials, handOver));
}

// State 1: true once the board has been still for more than `ticks` ticks in a row.
bool BoardLayer::waitForStillBoard(int ticks) {
    if (isBusy) {
        bonusTick = 0;
        return false;
    }
    return ++bonusTick > ticks;
}

void BoardLayer::updateExplode5XiaoGem(float) {
    stepColorBombSequence(true);
}

void BoardLayer::updateExplode5XiaoNormalGem(float) {
    stepColorBombSequence(false);
}

namespace {

// Columns from the left, each from its top shown row down: the next piece the bomb made special.
int nextColorBombSpecial(const board::Grid& grid) {
    for (int col = 0; col < grid.columns; ++col) {
        for (int row = grid.showTopRow - 1; row >= grid.showBottomRow; --row) {
            const board::Piece& piece = grid.at(grid.index(row, col));
            if (!piece.empty() && piece.isColorBombSpecial) return grid.index(row, col);
        }
    }
    return -1;
}

}  // namespace

// One tick of either sequencer: wait for a still board, then fire the next
// special the bomb made (each in its own wave), or take everything the
// bomb hit in one wave; then the sequence ends.
// Waiting and counting still ticks touch no action; firing and ending do.
bool BoardLayer::colorBombTickIdle() const {
    ColourBombStep step = colorBombState.state();
    return isGameOver || !isGameStart || step == ColourBombStep::Start ||
           step == ColourBombStep::WaitForStillBoard || step == ColourBombStep::Finish;
}

void BoardLayer::stepColorBombSequence(bool firesSpecials) {
    if (isGameOver || !isGameStart) return;
    isHoldFall = false;
    switch (colorBombState.state()) {
        case ColourBombStep::Start:
            bonusTick = 0;
            colorBombState.goTo(ColourBombStep::WaitForStillBoard);
            break;
        case ColourBombStep::WaitForStillBoard:
            if (waitForStillBoard(kStillTicks)) colorBombState.goTo(ColourBombStep::Fire);
            break;
        case ColourBombStep::Fire: {
            bonusTick = 0;
            int next = firesSpecials ? nextColorBombSpecial(*grid_) : -1;
            if (!firesSpecials) {
                isColorBombRunning = true;
                removeCombo();
                colorBombState.goTo(ColourBombStep::End);
            } else if (next >= 0) {
                grid_->at(next).isMarked = true;
                showGrid();
                markExplosions();
                colorBombState.goTo(ColourBombStep::WaitForStillBoard);
                isColorBombRunning = true;
                removeCombo();
            } else if (std::any_of(grid_->pieces.begin(), grid_->pieces.end(),
                                   [](const board::Piece& p) { return !p.empty() && p.isMarked; })) {
                // A plain bomb set off meanwhile handed its targets to this sequence:
                // they go in one more wave, or they would stay marked for ever.
                // Like the waves of the specials, it is waited for: ending now
                // would judge the board and open it to the player while the
                // wave still waits for its firing effects.
                isColorBombRunning = true;
                removeCombo();
                colorBombState.goTo(ColourBombStep::WaitForStillBoard);
            } else {
                colorBombState.goTo(ColourBombStep::Finish);
            }
            break;
        }
        case ColourBombStep::Finish:
            colorBombState.goTo(ColourBombStep::End);
            break;
        case ColourBombStep::End:
            colorBombState.restart(ColourBombStep::Start);
            unschedule(firesSpecials ? kColorBombScheduleKey : kColorBombNormalScheduleKey);
            // Another bomb may still be on its way to its turn.
            updateColorBombRunning();
            if (!isColorBombRunning) bombsGoingOff_.clear();
            // The settled board is judged again, now that the sequence is over.
            if (firesSpecials) removeAll();
            break;
    }
}
