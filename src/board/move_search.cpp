// The possible-move search, the idle hint and the reshuffle. One search
// tries every pair of neighbours in the shown rows: a pair whose exchange
// makes a line, two specials, or a colour bomb beside a gem is a move. After
// four idle seconds the cells of one move, chosen at random, pulse; once a
// second, a board without any move has its plain gems shuffled, and the
// fifth such check in a row (with no line made since) loses the round.
// Depends on the rules (the search and the shuffle: rules/swaps.h,
// rules/picks.h) and the cascade (the match pass after a shuffle).
#include <algorithm>
#include <vector>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/rules/picks.h"
#include "board/rules/swaps.h"
#include "platform/action/composite.h"
#include "platform/action/tweens.h"
#include "platform/base/random.h"
#include "platform/io/tiled_map.h"

namespace {

// The hint's effect nodes in the map node.
constexpr int kHintTags[] = {19, 6, 7};
constexpr int kHintPulseTag = 0x4172;
constexpr unsigned kPulses = 2;
constexpr double kPulseBack = 0.12;
constexpr float kHintAfterIdle = 4;
constexpr int kShufflesBeforeLoss = 4;
constexpr float kShuffleTime = 0.5f;

}  // namespace

bool BoardLayer::hasPossibleCombos(int* moveIndex) {
    // One list from search to search: the hint and the reshuffle ask every second or so.
    static thread_local std::vector<ShowHintData> moves;
    board::possibleMoves(*grid_, moves);
    if (moves.empty()) return false;
    const ShowHintData& chosen =
        moves[qv::SharedRandom::shared().uniformInt(0, static_cast<int>(moves.size()) - 1)];
    if (moveIndex) *moveIndex = chosen.moveIndex;
    hintIndexA = chosen.partnerIndexA;
    hintIndexB = chosen.partnerIndexB;
    return true;
}

void BoardLayer::showHint() {
    int move = -1;
    if (!hasPossibleCombos(&move)) {
        hideHint();
        return;
    }
    pulse(hintIndexA, 1.12f, 0.15, 0.07);
    pulse(hintIndexB, 1.15f, 0.12, 0.08);
    if (move != ShowHintData::kPairMove) pulse(move, 1.15f, 0.12, 0.08);
    idleTime = 0;
}

// Twice: grow by `factor` in `up` seconds, shrink back in 0.12 s, wait.
void BoardLayer::pulse(int position, float factor, double up, double wait) {
    if (position < 0 || position >= static_cast<int>(cells.size()) || !cells[position]) return;
    GemCellEx* cell = cells[position];
    cell->stopActionByTag(kHintPulseTag);
    float scaleX = cell->getScaleX(), scaleY = cell->getScaleY();
    qv::Repeat* pulses = qv::Repeat::create(
        qv::Sequence::create({qv::ScaleTo::create(up, scaleX * factor, scaleY * factor),
                              qv::ScaleTo::create(kPulseBack, scaleX, scaleY), qv::DelayTime::create(wait)}),
        kPulses);
    pulses->setTag(kHintPulseTag);
    cell->runAction(pulses);
    hintCells_.emplace_back(cell);
}

void BoardLayer::hideHint() {
    for (int tag : kHintTags) {
        while (tiledMap->getChildByTag(tag)) tiledMap->removeChildByTag(tag);
    }
    // A pulse cut short leaves its cell at its own size.
    for (const qv::RefPtr<GemCellEx>& cell : hintCells_) {
        if (!cell->getActionByTag(kHintPulseTag)) continue;
        cell->stopActionByTag(kHintPulseTag);
        cell->setScale(cell->cellScale);
    }
    hintCells_.clear();
    idleTime = 0;
}

bool BoardLayer::hintWaits() const {
    return isBusy || isRefreshing || isTargetDone || isMovesOut || isUseItemMode;
}

bool BoardLayer::hintComesAfter(float dt) const {
    return !hintWaits() && idleTime + dt > kHintAfterIdle;
}

void BoardLayer::updateUserSeachCellTime(float dt) {
    if (hintWaits()) {
        idleTime = 0;
        return;
    }
    bool hint = hintComesAfter(dt);
    idleTime += dt;
    if (hint) showHint();
}

bool BoardLayer::refreshWaits() const {
    // Also once the round is decided: a shuffle's own match pass would run
    // beside the bonus's waves.
    return isBusy || isTouching || isTargetDone || isMovesOut || isColorBombRunning || isUseItemMode ||
           isBonusTime || isGameOver;
}

void BoardLayer::updateRfresh(float) {
    if (!refreshWaits()) refresh();
}

void BoardLayer::refresh() {
    int move = -1;
    if (hasPossibleCombos(&move)) {
        refreshCount = 0;
        return;
    }
    refreshCount += 1;
    isRefreshing = true;
    // The fifth shuffle still plays; the loss comes when it has settled.
    if (refreshCount > kShufflesBeforeLoss) isMovesOut = true;
    board::shuffleGems(*grid_, [](int range) { return qv::SharedRandom::shared().uniformInt(0, range - 1); });
    showGrid();
    board_art::playSound("sounds/game_shuffle.ogg");
    isHoldFall = false;
    shuffleDown(cells, kShuffleTime, [this] { cbMarkComboAction(); });
}
