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
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/base/log.h"
#include "platform/base/random.h"
#include "platform/io/tiled_map.h"

namespace {

constexpr double kWinReportDelay = 0.1;
constexpr double kConvertPause = 0.5;
constexpr int kComboBonusFrom = 3;
constexpr int kConvertedMovePoints = 2500;
// Ticks of a still board before the bonus fires what is left.
constexpr int kBonusStillTicks = 5;
// Specials marked in one bonus wave before it is started.
constexpr int kFiredPerWave = 2;
// Random draws of a piece to convert before the bonus looks at every square.
constexpr int kConvertDraws = 256;

// Points per count of each tally entry; entries 0 and 7 are multiplied by the combo.
constexpr std::array<int, 14> kPoints = {10, 100, 100, 100, 1000, 100, 0, 100, 15, 20, 25, 200, 240, 0};

constexpr const char* kLabelFont = "number/moves.fnt";
constexpr float kLabelScale = 0.38f;
constexpr int kLabelDepth = 20;

int randomBelow(int range) {
    return qv::SharedRandom::shared().next() % range;
}

// A plain piece: one the bonus already made special (or any other special) is not drawn again.
bool canBecomeBonusSpecial(const GemCellEx* cell) {
    return cell && !cell->isLock && cell->eleType >= ELE_RED && cell->eleType <= ELE_COLOR7 &&
           cell->specilElement == ELE_NORMAL && cell->modifier == MODIFIER_NONE;
}

}  // namespace

void BoardLayer::initScoreStruct() {
    scoreTally.fill(0);
}

int BoardLayer::reckonScore(int combo) const {
    int points = 0;
    for (std::size_t entry = 0; entry < kPoints.size(); ++entry) {
        bool byCombo = entry == kMatchCount || entry == kGlassCount;
        points += scoreTally[entry] * kPoints[entry] * (byCombo ? combo : 1);
    }
    if (combo >= kComboBonusFrom) points += 30 * combo;
    return points;
}

void BoardLayer::resetInvincibleStatus() {
    for (GemCellEx* cell : cells) {
        if (!cell) continue;
        cell->isInvincible = cell->isMarked = cell->isExploded = false;
    }
}

void BoardLayer::showCellScore(GemCellEx* cell, int points) {
    if (!cell || points <= 0 || !board_art::effectsDrawn()) return;
    qv::BitmapLabel* label = board_art::createNumberLabel(kLabelFont, std::to_string(points));
    label->setScale(kLabelScale);
    label->setPosition(cell->getPosition());
    label->setOpacity(0);
    float rise = points >= 100 ? 45 : cell->specilElement == ELE_GLASS ? 40 : 20;
    label->runAction(qv::Sequence::create(
        {qv::FadeIn::create(0.1), qv::MoveBy::create(0.15, qv::Vec2(0, rise)), qv::DelayTime::create(0.15),
         qv::FadeOut::create(0.1), qv::RemoveSelf::create()}));
    tiledMap->addChild(label, kLabelDepth);
}

void BoardLayer::updateGameOverExplode(float) {
    if (isGameOver || isColorBombRunning || !isGameStart) return;
    switch (bonusState) {
        case 0:
            bonusPrevState = 0;
            bonusState = 1;
            break;
        case 1:
            if (waitForStillBoard(kBonusStillTicks)) {
                bonusPrevState = 1;
                bonusState = 2;
            }
            break;
        case 2:
            bonusTick = 0;
            fireSpecialsLeft();
            break;
        case 3:
            if (setGemEffectCrushAndExplode()) {
                bonusPrevState = 3;
                bonusState = 4;
                // One pause per converted move; state 4 waits for its end.
                runAction(qv::Sequence::create(
                    {qv::DelayTime::create(kConvertPause), qv::CallFunc::create([this] { cbWaiteOver(); })}));
            } else if (bonusPrevState == 2) {
                bonusPrevState = 3;
                bonusState = 5;
            } else if (bonusPrevState == 4) {
                bonusPrevState = 3;
                bonusState = 1;
            }
            break;
        case 4:  // the pause after a converted move
            break;
        case 5:
            isGameOver = true;
            runAction(qv::Sequence::create({qv::DelayTime::create(kWinReportDelay),
                                            qv::CallFunc::create([this] { cbGameWinAction(); })}));
            break;
        default:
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
            GemCellEx* cell = cells[index(row, col)];
            if (!cell || cell->modifier == MODIFIER_NONE) continue;
            if (cell->modifier == MODIFIER_HYPERCUBE) {
                ELE_TYPE colour = getColorFromColorItems();
                // A bomb that cannot go off (no colour to draw, or no piece of
                // the colour drawn in view) must not hold the bonus back: it
                // would stay and be found again at every scan.
                if (!canExplode5Xiao(colour, cell) || colorBombTargets(colour).empty()) continue;
                isColorBombRunning = true;
                bonusPrevState = 2;
                bonusState = 1;
                explode5Xiao(colour, nullptr, cell);
                return;
            }
            cell->isMarked = true;
            cell->isInvincible = false;
            markExplosions();
            marked = true;
            ++fired;
        }
        if (fired > kFiredPerWave) {
            bonusPrevState = 2;
            bonusState = 1;
            removeCombo();
            return;
        }
    }
    bonusPrevState = 2;
    if (marked) {
        bonusState = 1;
        removeCombo();
    } else {
        bonusState = 3;
    }
}

void BoardLayer::cbWaiteOver() {
    bonusPrevState = 4;
    bonusState = 3;
}

bool BoardLayer::setGemEffectCrushAndExplode() {
    if (movesLeft < 1) return false;
    GemCellModifier modifier = level % 5 == 0        ? MODIFIER_EXPLOSIVE
                               : randomBelow(2) == 0 ? MODIFIER_ROW_REMOVE
                                                     : MODIFIER_COLUMN_REMOVE;
    if (GemCellEx* piece = randomPieceToConvert()) {
        piece->modifier = modifier;
        changeModifierSoon(piece);
        showCellScore(piece, kConvertedMovePoints);
    }
    movesLeft -= 1;
    score += kConvertedMovePoints;
    if (delegate) {
        delegate->onUpdateScores(score);
        delegate->onUpdateMoves();
    }
    return true;
}

// A random unlocked plain piece of the shown rows. Where none is left, the
// move still scores, without a special.
GemCellEx* BoardLayer::randomPieceToConvert() {
    int shownRows = showTopRow - showBottomRow;
    if (columns < 1 || shownRows < 1) return nullptr;
    for (int draw = 0; draw < kConvertDraws; ++draw) {
        int col = randomBelow(columns);
        int row = showBottomRow + randomBelow(shownRows);
        if (GemCellEx* cell = cells[index(row, col)]; canBecomeBonusSpecial(cell)) return cell;
    }
    for (int i = index(showBottomRow, 0); i < index(showTopRow, 0); ++i) {
        if (canBecomeBonusSpecial(cells[i])) return cells[i];
    }
    if (!reportedNoPieceToConvert_)
        qv::log("level %d: no piece in view for the bonus to turn special", level);
    reportedNoPieceToConvert_ = true;
    return nullptr;
}

void BoardLayer::cbGameWinAction() {
    stopRoundTimers();
    unschedule(kBonusScheduleKey);
    int stars = score > configMapItem.scoreThree ? 3 : score > configMapItem.scoreTwo ? 2 : 1;
    if (delegate) delegate->onBoardLayerGameWin(score, stars);
}
