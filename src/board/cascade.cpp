// Clearing and settling: the removal pass of one wave (rules/wave.h) shown
// as it happened (effects, labels, goal items, pieces shrinking away), the
// bookkeeping of moves and score, what happens to a removed picture,
// placeholders, and the settle step that ends a move. The falls between
// waves are in cascade_fall.cpp.
// One wave: match pass → firing delay → removal pass → 0.27 s → fall passes
// → longest path + 0.3 s → placeholders → 0.12 s → match pass. Every step is
// a timed action on the board layer; nothing blocks.
// Depends on the rules and on the specials, obstacles, goals, scoring and
// scrolling files for what the wave shows and sets off.
#include <algorithm>
#include <utility>

#include "board/board_layer.h"
#include "board/rules/scoring.h"
#include "board/rules/wave.h"
#include "platform/action/composite.h"
#include "platform/action/delayed_call.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"

namespace {

constexpr double kModifierChangeDelay = 0.02;
constexpr double kShrinkTime = 0.01;
constexpr float kShrunkScale = 0.01f;
constexpr double kFallDelay = 0.27;
constexpr double kMatchPassDelay = 0.12;
constexpr double kBonusTickInterval = 0.02;

}  // namespace

void BoardLayer::cbBeginExplosiveAction() {
    board::WaveResult wave = board::removalWave(*grid_, scoreTally, comboCount);
    if (wave.virusDestroyed) isVirusDestroyed = true;
    for (const board::WaveEvent& event : wave.events) playWaveEvent(event);
    showGrid();
    // A sea animal the wave's glass uncovered is the wave's own: its points
    // come with the wave's, and with the wave of the winning move too.
    if (wave.glassDestroyed) judgeCanCollectSeaAnima();
    finishRemovalWave();
}

void BoardLayer::playWaveEvent(const board::WaveEvent& event) {
    GemCellEx* picture = pictureOf(event.id);
    if (!picture) return;
    switch (event.kind) {
        case board::WaveEvent::TakeFormSoon:
            changeModifierSoon(event.id);
            break;
        case board::WaveEvent::GlassCracked:
            glassCrushEffect(picture, event.value);
            break;
        case board::WaveEvent::StoneHit:
            stoneCrushEffect(picture, event.value);
            break;
        case board::WaveEvent::LockRemoved:
            lockRemovedEffect(picture);
            break;
        case board::WaveEvent::Label:
            showCellScore(picture, event.value);
            break;
        case board::WaveEvent::Goal:
            countGoal(event.value, picture, nullptr);
            break;
        case board::WaveEvent::Gone:
            forgetPicture(event.id);
            if (event.value) {
                shrinkAndRemove(picture);
            } else {
                picture->runAction(removalAction());
            }
            break;
    }
}

void BoardLayer::changeModifierSoon(int id) {
    pictureOf(id)->runAction(
        qv::DelayedCall::create(kModifierChangeDelay, [this, id] { cbChangeGemModifierAction(id); }));
}

// The wave counts as one combo, spends the move of a counted swap and
// books its points; then the fall begins.
void BoardLayer::finishRemovalWave() {
    comboCount += 1;
    if (delegate && isCountMove) {
        movesLeft -= 1;
        delegate->onUpdateMoves();
        // At or below 0: a level without moves must not play on with a negative count.
        if (movesLeft <= 0 && !isTargetDone) isMovesOut = true;
    }
    isCountMove = false;
    score += board::reckonScore(scoreTally, comboCount);
    if (delegate) delegate->onUpdateScores(score);
    initScoreStruct();
    if (isHoldFall) {
        // The colour-bomb sequence goes on by itself.
        isBusy = false;
        return;
    }
    runAction(qv::DelayedCall::create(kFallDelay, [this] { cbShuffleDownAction(); }));
    board::resetInvincibleStatus(*grid_);
    showGrid();
}

qv::FiniteTimeAction* BoardLayer::removalAction() {
    return qv::CallFunc::create([this](qv::Node* node) { cbRemoveGemAction(static_cast<GemCellEx*>(node)); });
}

void BoardLayer::shrinkAndRemove(GemCellEx* cell) {
    cell->runAction(qv::Sequence::create({qv::ScaleTo::create(kShrinkTime, kShrunkScale), removalAction()}));
}

void BoardLayer::cbRemoveGemAction(GemCellEx* cell) {
    if (cell == selectedGem) selectedGem = nullptr;
    cellNormalCrushEffect(cell);
}

void BoardLayer::createGap2OnBoard() {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            if (grid_->at(index(row, col)).empty()) createSpecilBlock(row, col, SPE_GAP2);
        }
    }
}

void BoardLayer::removeGap2OnBoard() {
    for (int slot = 0; slot < grid_->size(); ++slot) {
        board::Piece& piece = grid_->at(slot);
        if (!piece.isPlaceholder()) continue;
        GemCellEx* placeholder = pictureOf(piece.id);
        forgetPicture(piece.id);
        piece = {};
        cells[slot] = nullptr;
        if (placeholder) placeholder->removeFromParent();
    }
}

// The fall has played: collect stars at their exits (which refills again),
// or fill what stayed empty with placeholders and look for new lines.
void BoardLayer::cbFallEndAction() {
    if (isCanJudgeShouldCollectStar()) return;
    createGap2OnBoard();
    runAction(qv::DelayedCall::create(kMatchPassDelay, [this] { cbMarkComboAction(); }));
}

void BoardLayer::cbMarkComboAction() {
    isRefreshing = false;
    removeAll();
}

// The match pass found nothing: the move is over. Reports the combo, lets
// bombs and viruses take their turn, then starts the bonus, reports the
// loss, or lets the board scroll, in that order.
void BoardLayer::settleBoard() {
    if (!isBonusTime && delegate) delegate->onCreateComboEffect(comboCount);
    comboCount = 0;
    if (isMoveMade) updateAllBombTime();
    if (isMoveMade && !isVirusDestroyed && !isColorBombRunning) produceVirusGem();
    isVirusDestroyed = false;
    if (!isColorBombRunning && isTargetDone && !isBonusTime) {
        if (delegate) delegate->onCreateComboEffect(1000);
        schedule([this](float dt) { updateGameOverExplode(dt); }, kBonusTickInterval, kBonusScheduleKey,
                 [this] { return bonusTickIdle(); });
        isTargetDone = false;
        isBonusTime = true;
    }
    if (!isColorBombRunning && isMovesOut && !isBonusTime && !isGameOver) {
        isGameOver = true;
        GameOver();
    }
    isMoveMade = false;
    isBusy = false;
    bonusTick = 0;
    // Last, because a scroll keeps the board busy until it has ended.
    if (!isColorBombRunning && !isGameOver) mapMoveActionOnDiamond();
}

void BoardLayer::shuffleDown(const std::vector<GemCellEx*>& list, float duration,
                             std::function<void()> callback) {
    auto last = std::find_if(list.rbegin(), list.rend(), [](GemCellEx* cell) { return cell != nullptr; });
    for (GemCellEx* cell : list) {
        if (!cell) continue;
        bool isLast = cell == *last;
        gemMoveAction(cell, getGemPosition(cell->row, cell->col), duration, isLast ? callback : nullptr);
    }
    // Without a picture to carry it, the callback still comes, on the next step.
    if (last == list.rend() && callback) runAction(qv::CallFunc::create(std::move(callback)));
}
