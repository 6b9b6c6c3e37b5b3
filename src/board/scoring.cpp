// Scoring and the end of a round on the board: the tally of one removal
// wave and its points, the end of a wave's per-cell flags, and the win
// report with its stars. Not here yet (the scoring work completes this
// file): the floating score labels, and the end-of-round bonus that fires
// the specials left on the board and turns each move left into a special
// worth 2500; until then a round whose goals are met is won at once.
#include <numeric>

#include "board/board_layer.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"

namespace {

constexpr double kWinReportDelay = 0.1;
constexpr int kComboBonusFrom = 3;

// Points per count of each tally entry; entries 0 and 7 are multiplied by the combo.
constexpr std::array<int, 14> kPoints = {10, 100, 100, 100, 1000, 100, 0, 100, 15, 20, 25, 200, 240, 0};

}  // namespace

void BoardLayer::initScoreStruct() {
    scoreTally.fill(0);
}

int BoardLayer::reckonScore(int combo) const {
    int points = 0;
    for (std::size_t entry = 0; entry < kPoints.size(); ++entry) {
        bool byCombo = entry == 0 || entry == 7;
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

// Not yet: the floating label of `points` over the cell.
void BoardLayer::showCellScore(GemCellEx*, int) {}

// One tick of the end-of-round bonus. For now it skips the bonus and
// finishes: the round is over and the win follows 0.1 s later.
void BoardLayer::updateGameOverExplode(float) {
    if (isGameOver || isColorBombRunning || !isGameStart) return;
    isGameOver = true;
    runAction(qv::Sequence::create(
        {qv::DelayTime::create(kWinReportDelay), qv::CallFunc::create([this] { cbGameWinAction(); })}));
}

void BoardLayer::cbGameWinAction() {
    stopRoundTimers();
    unschedule(kBonusScheduleKey);
    int stars = score > configMapItem.scoreThree ? 3 : score > configMapItem.scoreTwo ? 2 : 1;
    if (delegate) delegate->onBoardLayerGameWin(score, stars);
}
