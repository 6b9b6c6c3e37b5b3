// Clearing and settling: the removal pass of one wave (new specials, the
// side effects of each cleared gem, the removal, the bookkeeping of moves
// and score), what happens to a removed cell, placeholders, and the settle
// step that ends a move. The falls between waves are in cascade_fall.cpp.
// One wave: match pass → firing delay → removal pass → 0.27 s → fall passes
// → longest path + 0.3 s → placeholders → 0.12 s → match pass. Every step is
// a timed action on the board layer; nothing blocks.
// Depends on matching.cpp and on the specials, obstacles, goals, scoring and
// scrolling files for the calls the wave makes into them.
#include <algorithm>
#include <utility>

#include "board/board_layer.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"

namespace {

constexpr double kModifierChangeDelay = 0.02;
constexpr double kShrinkTime = 0.01;
constexpr float kShrunkScale = 0.01f;
constexpr double kFallDelay = 0.27;
constexpr double kMatchPassDelay = 0.12;
constexpr double kBonusTickInterval = 0.02;

bool isHole(const GemCellEx* cell) {
    return cell->specilElement == ELE_GAP || cell->eleType == ELE_GAP;
}

}  // namespace

void BoardLayer::cbBeginExplosiveAction() {
    turnNewSpecials();
    dealSideEffects();
    removeMarkedCells();
    // A sea animal the wave's glass uncovered is the wave's own: its points
    // come with the wave's, and with the wave of the winning move too.
    if (std::exchange(isCheckSeaAnima, false)) judgeCanCollectSeaAnima();
    finishRemovalWave();
}

void BoardLayer::changeModifierSoon(GemCellEx* cell) {
    cell->runAction(qv::Sequence::create(
        {qv::DelayTime::create(kModifierChangeDelay), qv::CallFunc::create([this](qv::Node* node) {
             cbChangeGemModifierAction(static_cast<GemCellEx*>(node));
         })}));
}

// A marked, ordinary neighbour of the same kind: the line the special was made from.
bool BoardLayer::hasMarkedPartner(const GemCellEx* cell) const {
    static constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    return std::any_of(std::begin(kSides), std::end(kSides), [&](const int* side) {
        const GemCellEx* n = safeGetCell(cell->row + side[0], cell->col + side[1], false);
        return n && n->isMarked && !n->isInvincible && n->eleType == cell->eleType;
    });
}

// Step 1: the cells that become specials in this wave take their new form shortly.
void BoardLayer::turnNewSpecials() {
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* cell = cells[index(row, col)];
            if (!cell) continue;
            if (isHole(cell)) {
                cell->isMarked = false;
                cell->modifier = MODIFIER_NONE;
                cell->removeType = REMOVE_DEFAULT;
                cell->canSwap = cell->canExplode = false;
                continue;
            }
            if (!cell->isInvincible) continue;
            if (cell->modifier == MODIFIER_HYPERCUBE || hasMarkedPartner(cell)) changeModifierSoon(cell);
        }
    }
}

// Step 2: each cleared gem (and each new special) breaks the glass under it
// and, unless an explosion took it, hits its four neighbours.
void BoardLayer::dealSideEffects() {
    static constexpr int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};  // below, above, right, left
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* cell = cells[index(row, col)];
            if (!cell || cell->isLock) continue;
            bool cleared =
                cell->isMarked && !cell->isInvincible && (isColorGem(cell) || cell->eleType == ELE_HYPERCUBE);
            if (!cleared && !cell->isNewModifier) continue;
            cell->isNewModifier = false;
            breakGlassUnder(cell);
            if (cell->isExplodeRemove) {
                cell->isExplodeRemove = false;
                continue;
            }
            for (const auto& n : kNeighbours) hitNeighbour(safeGetCell(row + n[0], col + n[1], false));
        }
    }
}

void BoardLayer::breakGlassUnder(GemCellEx* cell) {
    GemCellEx* glass = safeGetGlass(cell->row, cell->col);
    if (!glass) return;
    glassCrushEffect(glass);
    showCellScore(glass, 100 * (comboCount + 1));
    ++scoreTally[kGlassCount];
    if (glass->glassType >= 2) {
        glass->setGlassType(glass->glassType - 1);
        return;
    }
    isCheckSeaAnima = true;
    updateCollectItemsNum(glass, nullptr, 0);
    glassCells[index(glass->row, glass->col)] = nullptr;
    shrinkAndRemove(glass);
}

void BoardLayer::hitNeighbour(GemCellEx* neighbour) {
    if (!neighbour) return;
    switch (neighbour->specilElement) {
        case ELE_VIRUS:
            isVirusDestroyed = true;
            ++scoreTally[kVirusCount];
            break;
        case ELE_LEAF:
            ++scoreTally[kLeafCount];
            break;
        case ELE_STONE:
            judgeStoneCellTimes(neighbour, removalAction());
            return;
        case ELE_CLOUD:
            judgeDiamondCloudCellTimes(neighbour, removalAction());
            return;
        default:
            return;
    }
    // A virus or a leaf next to a cleared gem goes.
    showCellScore(neighbour, 100);
    emptySlotOf(neighbour);
    shrinkAndRemove(neighbour);
}

// Step 3: every marked cell of the whole board goes, unless it turns into
// its pending special, only loses its lock, or is an obstacle that takes a hit.
void BoardLayer::removeMarkedCells() {
    for (GemCellEx* cell : std::vector<GemCellEx*>(cells)) {
        if (!cell || !cell->isMarked || cell->isInvincible) continue;
        bool fired = cell->removeType != REMOVE_MATCH && cell->removeType != REMOVE_DEFAULT;
        if (fired && cell->pendingModifier != MODIFIER_NONE) {
            cell->modifier = cell->pendingModifier;
            cell->pendingModifier = MODIFIER_NONE;
            cell->isInvincible = cell->isNewModifier = true;
            changeModifierSoon(cell);
        } else if (cell->isLock) {
            deleteSpecileGem(cell);
            showCellScore(cell, 100);
        } else if (cell->specilElement == ELE_STONE) {
            judgeStoneCellTimes(cell, removalAction());
        } else if (cell->specilElement == ELE_CLOUD) {
            judgeDiamondCloudCellTimes(cell, removalAction());
        } else if (!isHole(cell) && cell->specilElement != ELE_VIRUS_MAKER) {
            removeCell(cell);
        }
    }
}

void BoardLayer::removeCell(GemCellEx* cell) {
    if (cell->specilElement == ELE_VIRUS) isVirusDestroyed = true;
    updateCollectItemsNum(cell, nullptr, 0);
    switch (cell->removeType) {
        case REMOVE_EXPLOSIVE:
            showCellScore(cell, 20);
            ++scoreTally[kExplosiveRemoveCount];
            break;
        case REMOVE_ROW:
        case REMOVE_COLUMN:
            showCellScore(cell, 15);
            ++scoreTally[kLineRemoveCount];
            break;
        case REMOVE_HYPERCUBE:
            showCellScore(cell, 25);
            ++scoreTally[kHypercubeRemoveCount];
            break;
        default:  // a line-up, in the player's own wave or a later one
            showCellScore(cell, 10 * comboCount + 10);
            ++scoreTally[kMatchCount];
            break;
    }
    emptySlotOf(cell);
    shrinkAndRemove(cell);
}

// Step 4: the wave counts as one combo, spends the move of a counted swap and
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
    score += reckonScore(comboCount);
    if (delegate) delegate->onUpdateScores(score);
    initScoreStruct();
    if (isHoldFall) {
        // The colour-bomb sequence goes on by itself.
        isBusy = false;
        return;
    }
    runAction(qv::Sequence::create(
        {qv::DelayTime::create(kFallDelay), qv::CallFunc::create([this] { cbShuffleDownAction(); })}));
    resetInvincibleStatus();
}

void BoardLayer::emptySlotOf(GemCellEx* cell) {
    if (!cellInBoard(cell->row, cell->col)) return;
    GemCellEx*& slot = cells[index(cell->row, cell->col)];
    if (slot == cell) slot = nullptr;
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
            if (!cells[index(row, col)]) createSpecilBlock(row, col, SPE_GAP2);
        }
    }
}

void BoardLayer::removeGap2OnBoard() {
    for (GemCellEx*& slot : cells) {
        if (!slot || slot->specilElement != ELE_GAP2_MARK) continue;
        GemCellEx* placeholder = slot;
        slot = nullptr;
        placeholder->removeFromParent();
    }
}

// The fall has played: collect stars at their exits (which refills again),
// or fill what stayed empty with placeholders and look for new lines.
void BoardLayer::cbFallEndAction() {
    if (isCanJudgeShouldCollectStar()) return;
    createGap2OnBoard();
    runAction(qv::Sequence::create(
        {qv::DelayTime::create(kMatchPassDelay), qv::CallFunc::create([this] { cbMarkComboAction(); })}));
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
        schedule([this](float dt) { updateGameOverExplode(dt); }, kBonusTickInterval, kBonusScheduleKey);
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
    // Without a cell to carry it, the callback still comes, on the next step.
    if (last == list.rend() && callback) runAction(qv::CallFunc::create(std::move(callback)));
}
