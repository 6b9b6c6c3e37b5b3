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
// Depends on power_pieces.cpp (the chain, the creation effect) and the cascade.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "platform/action/composite.h"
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

bool BoardLayer::canExplode5Xiao(ELE_TYPE colour, const GemCellEx* bomb) const {
    bool goingOff = std::any_of(bombsGoingOff_.begin(), bombsGoingOff_.end(),
                                [bomb](const qv::RefPtr<GemCellEx>& b) { return b.get() == bomb; });
    return colour >= ELE_RED && colour <= ELE_BOMB && bomb && bomb->modifier == MODIFIER_HYPERCUBE &&
           !bomb->isExploded && !goingOff;
}

// The pieces of `colour` in view that a colour bomb's stars would hit, rows upward, columns from the left.
std::vector<GemCellEx*> BoardLayer::colorBombTargets(ELE_TYPE colour) const {
    std::vector<GemCellEx*> targets;
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* cell = cells[index(row, col)];
            if (cell && cell->eleType == colour && isColorGem(cell) && cell->canExplode &&
                !cell->isExploded && !cell->isInvincible)
                targets.push_back(cell);
        }
    }
    return targets;
}

// Set while a bomb charges, shoots or waits for its wave, or a sequencer runs.
void BoardLayer::updateColorBombRunning() {
    isColorBombRunning = colorBombsPending_ > 0 || isScheduled(kColorBombScheduleKey) ||
                         isScheduled(kColorBombNormalScheduleKey);
}

void BoardLayer::explode5Xiao(ELE_TYPE colour, GemCellEx* partner, GemCellEx* bomb) {
    if (!canExplode5Xiao(colour, bomb)) return;
    GemCellModifier kind = partner ? partner->modifier : MODIFIER_NONE;
    bombsGoingOff_.emplace_back(bomb);
    ++colorBombsPending_;
    isColorBombRunning = true;
    qv::RefPtr<GemCellEx> keptBomb = bomb, keptPartner = partner;
    auto shoot = [this, colour, keptBomb, keptPartner, kind] {
        shootColorBombStars(colour, keptPartner.get(), keptBomb.get(), kind);
    };
    addEffect("effect/play_effect_tongsexiaochu01.csb", bomb->getPosition(), kChargeDepth, kChargeScale,
              shoot);
}

void BoardLayer::shootColorBombStars(ELE_TYPE colour, GemCellEx* partner, GemCellEx* bomb,
                                     GemCellModifier kind) {
    bool plain = !isLineOrBlast(kind);
    std::vector<qv::RefPtr<GemCellEx>> targets;
    // A bomb that left the board while charging has nothing to shoot from.
    bool onBoard = cellInBoard(bomb->row, bomb->col) && cells[index(bomb->row, bomb->col)] == bomb;
    if (onBoard) {
        for (GemCellEx* cell : colorBombTargets(colour)) targets.emplace_back(cell);
    }
    if (targets.empty()) {
        // The bomb stays where it is, free to go off again later.
        std::erase_if(bombsGoingOff_, [bomb](const qv::RefPtr<GemCellEx>& b) { return b.get() == bomb; });
        --colorBombsPending_;
        updateColorBombRunning();
        if (partner && plain) partner->isExplodeRemove = false;
        return;
    }
    isHoldFall = isColorBombRunning = true;
    bomb->isExploded = true;
    setIsNext(true);
    qv::Vec2 from = bomb->getPosition();
    qv::SpriteFrame* picture = board_art::pictureFrame(kStarPicture);
    auto inFlight = std::make_shared<std::size_t>(targets.size());
    qv::RefPtr<GemCellEx> keptBomb = bomb;
    for (const qv::RefPtr<GemCellEx>& target : targets) {
        qv::Vec2 to = target->getPosition();
        qv::Sprite* star = picture ? qv::Sprite::createWithSpriteFrame(picture) : qv::Sprite::create();
        star->setAnchorPoint(qv::Vec2(0.8f, 0.5f));
        star->setPosition(from);
        star->setRotation(
            static_cast<float>(std::atan2(from.x - to.x, from.y - to.y) * 180 / std::numbers::pi + 90));
        tiledMap->addChild(star, kStarDepth);
        board_art::playSound(starSound(kind));
        star->runAction(qv::Sequence::create(
            {qv::DelayTime::create(kStarStart), qv::MoveTo::create(kStarFlight, to),
             qv::CallFunc::create([this, target, kind, inFlight, keptBomb](qv::Node* node) {
                 node->removeFromParent();
                 starLanded(target.get(), kind);
                 if (--*inFlight == 0) afterLastStar(keptBomb.get(), kind);
             })}));
    }
    if (partner && plain) partner->isExplodeRemove = false;
}

void BoardLayer::starLanded(GemCellEx* target, GemCellModifier kind) {
    // A piece that has left its square meanwhile is not there to hit.
    if (!cellInBoard(target->row, target->col) || cells[index(target->row, target->col)] != target) return;
    if (isLineOrBlast(kind)) {
        if (target->modifier == MODIFIER_NONE) {
            bool even = qv::SharedRandom::shared().next() % 2 == 0;
            target->modifier = kind == MODIFIER_EXPLOSIVE ? MODIFIER_EXPLOSIVE
                               : even                     ? MODIFIER_COLUMN_REMOVE
                                                          : MODIFIER_ROW_REMOVE;
        }
        target->isColorBombSpecial = true;
        changeModifierSoon(target);
        return;
    }
    target->isExploded = target->isMarked = true;
    target->removeType = target->modifier != MODIFIER_NONE ? static_cast<GemCellRemoveType>(target->modifier)
                                                           : REMOVE_HYPERCUBE;
    if (isLineOrBlast(target->modifier)) {
        target->isExploded = false;
        explodeGem(target->row, target->col, static_cast<GemCellRemoveType>(target->modifier));
    }
}

// The bomb itself goes with the sequence's first wave; then the sequencer starts.
void BoardLayer::afterLastStar(GemCellEx* bomb, GemCellModifier kind) {
    bool plain = !isLineOrBlast(kind);
    qv::RefPtr<GemCellEx> keptBomb = bomb;
    auto handOver = [this, keptBomb, plain] {
        GemCellEx* b = keptBomb.get();
        if (plain || !b->isMarked) b->isInvincible = false;
        b->isExploded = b->isMarked = true;
        b->removeType = REMOVE_HYPERCUBE;
        colorBombState = 0;
        --colorBombsPending_;
        // One sequencer at a time: the one firing specials also takes what a
        // plain bomb marked, in its next wave.
        if (!plain) {
            unschedule(kColorBombNormalScheduleKey);
            schedule([this](float dt) { updateExplode5XiaoGem(dt); }, kSequencerTick, kColorBombScheduleKey);
        } else if (!isScheduled(kColorBombScheduleKey)) {
            schedule([this](float dt) { updateExplode5XiaoNormalGem(dt); }, kSequencerTick,
                     kColorBombNormalScheduleKey);
        }
    };
    runAction(
        qv::Sequence::create({qv::DelayTime::create(plain ? kBombMarkAfterPlain : kBombMarkAfterSpecials),
                              qv::CallFunc::create(handOver)}));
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

// One tick of either sequencer: wait for a still board, then fire the next
// special the bomb made (each in its own wave), or take everything the
// bomb hit in one wave; then the sequence ends.
void BoardLayer::stepColorBombSequence(bool firesSpecials) {
    if (isGameOver || !isGameStart) return;
    isHoldFall = false;
    switch (colorBombState) {
        case 0:
            bonusTick = 0;
            colorBombPrevState = 0;
            colorBombState = 1;
            break;
        case 1:
            if (waitForStillBoard(kStillTicks)) {
                colorBombPrevState = 1;
                colorBombState = 2;
            }
            break;
        case 2:
            bonusTick = 0;
            colorBombPrevState = 2;
            if (!firesSpecials) {
                isColorBombRunning = true;
                removeCombo();
                colorBombState = 5;
            } else if (GemCellEx* next = nextColorBombSpecial()) {
                next->isMarked = true;
                markExplosions();
                colorBombState = 1;
                isColorBombRunning = true;
                removeCombo();
            } else if (std::any_of(cells.begin(), cells.end(),
                                   [](const GemCellEx* c) { return c && c->isMarked; })) {
                // A plain bomb set off meanwhile handed its targets to this sequence:
                // they go in one more wave, or they would stay marked for ever.
                // Like the waves of the specials, it is waited for: ending now
                // would judge the board and open it to the player while the
                // wave still waits for its firing effects.
                isColorBombRunning = true;
                removeCombo();
                colorBombState = 1;
            } else {
                colorBombState = 3;
            }
            break;
        case 3:
            colorBombPrevState = 3;
            colorBombState = 5;
            break;
        case 5:
            colorBombState = 0;
            unschedule(firesSpecials ? kColorBombScheduleKey : kColorBombNormalScheduleKey);
            // Another bomb may still be on its way to its turn.
            updateColorBombRunning();
            if (!isColorBombRunning) bombsGoingOff_.clear();
            // The settled board is judged again, now that the sequence is over.
            if (firesSpecials) removeAll();
            break;
        default:
            break;
    }
}

// Columns from the left, each from its top shown row down.
GemCellEx* BoardLayer::nextColorBombSpecial() const {
    for (int col = 0; col < columns; ++col) {
        for (int row = showTopRow - 1; row >= showBottomRow; --row) {
            GemCellEx* cell = cells[index(row, col)];
            if (cell && cell->isColorBombSpecial) return cell;
        }
    }
    return nullptr;
}
