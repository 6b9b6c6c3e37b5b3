// Scoring and the end of a round on the board: the tally of one removal
// wave and its points, the end of a wave's per-cell flags, the floating
// score labels, the end-of-round bonus that fires the specials left on the
// board and turns each move left into a special worth 2500, and the win
// report with its stars. The settle step that decides between playing on,
// the bonus and the loss is the cascade's (cascade.cpp).
// Depends on power_pieces.cpp (firing, the creation effect) and color_bomb.cpp.
#include <numeric>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/rules/picks.h"
#include "board/rules/reach.h"
#include "board/rules/scoring.h"
#include "platform/action/composite.h"
#include "platform/action/delayed_call.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/io/tiled_map.h"

namespace {

constexpr double kWinReportDelay = 0.1;
constexpr double kConvertPause = 0.5;
constexpr int kConvertedMovePoints = 2500;
// Ticks of a still board before the bonus fires what is left.
constexpr int kBonusStillTicks = 5;
// Specials marked in one bonus wave before it is started.
constexpr int kFiredPerWave = 2;

constexpr const char* kLabelFont = "number/moves.fnt";
constexpr float kLabelScale = 0.38f;
constexpr int kLabelDepth = 20;

int randomBelow(int range) {
    return static_cast<int>(qv::SharedRandom::shared().next() % range);
}

}  // namespace

void BoardLayer::initScoreStruct() {
    scoreTally.fill(0);
}

void BoardLayer::showCellScore(GemCellEx* cell, int points) {
    if (!cell || !board::showsScoreLabel(points) || !board_art::effectsDrawn()) return;
    qv::BitmapLabel* label = board_art::createNumberLabel(kLabelFont, std::to_string(points));
    label->setScale(kLabelScale);
    label->setPosition(cell->getPosition());
    label->setOpacity(0);
    float rise = board::scoreLabelRise(points, cell->specilElement == ELE_GLASS);
    label->runAction(qv::Sequence::create(
        {qv::FadeIn::create(0.1), qv::MoveBy::create(0.15, qv::Vec2(0, rise)), qv::DelayTime::create(0.15),
         qv::FadeOut::create(0.1), qv::RemoveSelf::create()}));
    tiledMap->addChild(label, kLabelDepth);
}

bool BoardLayer::bonusHeldBack() const {
    return isGameOver || isColorBombRunning || !isGameStart;
}

// Waiting, counting still ticks and pausing touch no action.
bool BoardLayer::bonusTickIdle() const {
    BonusStep step = bonusState.state();
    return bonusHeldBack() || step == BonusStep::Start || step == BonusStep::WaitForStillBoard ||
           step == BonusStep::PauseAfterMove;
}

void BoardLayer::updateGameOverExplode(float) {
    if (bonusHeldBack()) return;
    switch (bonusState.state()) {
        case BonusStep::Start:
            bonusState.goTo(BonusStep::WaitForStillBoard);
            break;
        case BonusStep::WaitForStillBoard:
            if (waitForStillBoard(kBonusStillTicks)) bonusState.goTo(BonusStep::FireSpecialsLeft);
            break;
        case BonusStep::FireSpecialsLeft:
            bonusTick = 0;
            fireSpecialsLeft();
            break;
        case BonusStep::ConvertMove:
            if (setGemEffectCrushAndExplode()) {
                bonusState.goTo(BonusStep::PauseAfterMove);
                // One pause per converted move; the next tick that converts one waits for its end.
                runAction(qv::DelayedCall::create(kConvertPause, [this] { cbWaiteOver(); }));
            } else if (bonusState.previous() == BonusStep::FireSpecialsLeft) {
                bonusState.goTo(BonusStep::ReportWin);
            } else if (bonusState.previous() == BonusStep::PauseAfterMove) {
                bonusState.goTo(BonusStep::WaitForStillBoard);
            }
            break;
        case BonusStep::PauseAfterMove:
            break;
        case BonusStep::ReportWin:
            isGameOver = true;
            runAction(qv::DelayedCall::create(kWinReportDelay, [this] { cbGameWinAction(); }));
            break;
    }
}

// State 2: the specials still on the board go off, a few per wave, columns
// from the left and each from its top shown row down. A colour bomb goes
// off alone, on a random level colour.
void BoardLayer::fireSpecialsLeft() {
    int fired = 0;
    bool marked = false;
    for (int col = 0; col < columns; ++col) {
        for (int row = showTopRow - 1; row >= showBottomRow; --row) {
            board::Piece& piece = grid_->at(index(row, col));
            if (piece.empty() || piece.modifier == MODIFIER_NONE) continue;
            if (piece.modifier == MODIFIER_HYPERCUBE) {
                ELE_TYPE colour = getColorFromColorItems();
                // A bomb that cannot go off (no colour to draw, or no piece of
                // the colour drawn in view) must not hold the bonus back: it
                // would stay and be found again at every scan.
                if (!canExplode5Xiao(colour, piece.id) || board::colourBombTargets(*grid_, colour).empty())
                    continue;
                isColorBombRunning = true;
                bonusState.goTo(BonusStep::WaitForStillBoard);
                explode5Xiao(colour, 0, piece.id);
                return;
            }
            piece.isMarked = true;
            piece.isInvincible = false;
            markExplosions();
            marked = true;
            ++fired;
        }
        if (fired > kFiredPerWave) {
            bonusState.goTo(BonusStep::WaitForStillBoard);
            removeCombo();
            return;
        }
    }
    if (marked) {
        bonusState.goTo(BonusStep::WaitForStillBoard);
        removeCombo();
    } else {
        bonusState.goTo(BonusStep::ConvertMove);
    }
}

void BoardLayer::cbWaiteOver() {
    bonusState.goTo(BonusStep::ConvertMove);
}

bool BoardLayer::setGemEffectCrushAndExplode() {
    if (movesLeft < 1) return false;
    GemCellModifier modifier = level % 5 == 0        ? MODIFIER_EXPLOSIVE
                               : randomBelow(2) == 0 ? MODIFIER_ROW_REMOVE
                                                     : MODIFIER_COLUMN_REMOVE;
    // A random unlocked plain piece of the window. Where none is left, the
    // move still scores, without a special.
    int slot = board::pieceToConvert(*grid_, randomBelow);
    if (slot >= 0) {
        board::Piece& piece = grid_->at(slot);
        piece.modifier = modifier;
        showGrid();
        changeModifierSoon(piece.id);
        showCellScore(pictureOf(piece.id), kConvertedMovePoints);
    } else if (!reportedNoPieceToConvert_) {
        qv::log("level %d: no piece in view for the bonus to turn special", level);
        reportedNoPieceToConvert_ = true;
    }
    movesLeft -= 1;
    score += kConvertedMovePoints;
    if (delegate) {
        delegate->onUpdateScores(score);
        delegate->onUpdateMoves();
    }
    return true;
}

void BoardLayer::cbGameWinAction() {
    stopRoundTimers();
    unschedule(kBonusScheduleKey);
    int stars = board::starsFor(score, configMapItem);
    if (delegate) delegate->onBoardLayerGameWin(score, stars);
}
