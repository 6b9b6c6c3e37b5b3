// Swap input and move validation: a touch selects a cell, a drag towards a
// neighbour swaps the selected cell with it. A swap stands when it makes a
// line, or pairs two specials, or a colour bomb with a coloured gem;
// otherwise both cells go there and back and no move is spent. When the
// forward movement ends, the exchange is committed and resolved.
// Depends on the rules (which swaps stand: rules/swaps.h), matching.cpp and power_pairs.cpp.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/rules/swaps.h"
#include "platform/action/composite.h"
#include "platform/action/ease.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/base/ref.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"

namespace {

constexpr float kSwapTime = 0.2f;
constexpr double kRefusedLegTime = 0.25, kRefusedPause = 0.05;
// A cell showing an effect of this tag is not at rest.
constexpr int kCellBusyTag = 2;
constexpr const char* kRefusedSwapSound = "sounds/6sound_no_swap.ogg";

qv::FiniteTimeAction* easedMove(double duration, qv::Vec2 to) {
    return qv::Ease::create(qv::MoveTo::create(duration, to), qv::Easing::SineOut);
}

}  // namespace

bool BoardLayer::isSelectable(const GemCellEx* cell) const {
    return cellInBoard(cell->row, cell->col) && board::canSelect(*grid_, index(cell->row, cell->col));
}

namespace {

const board::Piece* pieceOf(const board::Grid& grid, const GemCellEx* cell) {
    return cell && grid.inBoard(cell->row, cell->col) ? grid.onBoard(cell->row, cell->col) : nullptr;
}

}  // namespace

bool BoardLayer::canTakePartInSwap(const GemCellEx* cell) const {
    return board::canTakePartInSwap(pieceOf(*grid_, cell));
}

RoundPhase BoardLayer::phase() const {
    if (!isGameStart) return RoundPhase::NotBegun;
    if (isGameOver) return RoundPhase::Over;
    if (isBonusTime) return RoundPhase::Bonus;
    if (isMovesOut) return RoundPhase::MovesOut;
    if (isRefreshing) return RoundPhase::Shuffling;
    if (isBusy) return RoundPhase::Resolving;
    if (isSwapInFlight) return RoundPhase::Swapping;
    return RoundPhase::WaitingForMove;
}

void BoardLayer::onTouchDown(GemCellEx* cell) {
    if (!acceptsInput(phase())) return;
    if (!isUseItemMode) {
        hideHint();
        if (!acceptsSwap(phase()) || !enableExchange() || !isSelectable(cell) ||
            cell->getNumberOfRunningActions() > 0)
            return;
        if (cell == selectedGem) {
            deselectCurrentGem();
        } else {
            selectGem(cell);
        }
        return;
    }
    // A booster waits for its target; +5 moves needs none.
    if (useItemId == 1004) return;
    bool isHole = cell->eleType == ELE_GAP || cell->specilElement == ELE_GAP;
    if (cell->isLock || isHole || !cell->canExplode) return;
    if (cell == selectedGem) {
        deselectCurrentGem();
    } else {
        selectGem(cell);
    }
    if (selectedGem && cellInCurShowBoard(selectedGem->row, selectedGem->col))
        updataUserItemTip(useItemId, false);
}

void BoardLayer::onTouchDrag(GemCellEx* cell, DragDirection d) {
    if (!acceptsInput(phase()) || isUseItemMode) return;
    hideHint();
    // One swap at a time: until the one moving now is committed, a second
    // would be resolved as part of it (two lines for one move, or its pair
    // flags read by the first one's dispatch).
    if (!acceptsSwap(phase()) || !enableExchange()) return;
    // The selected cell moves, whichever cell the finger is on.
    GemCellEx* s = selectedGem;
    if (!s || cell->isLock || s->isInvincible || !s->canSwap) return;
    GemCellEx* t = getSideGemCell(d);
    if (!canTakePartInSwap(t)) return;
    // A cell still in a swap movement (the 0.2 s of another swap, or the way
    // back of a refused one) is busy: swapping it again would lose the first
    // swap and leave a cell drawn away from its slot.
    if (s->getActionByTag(kSwapActionTag) || t->getActionByTag(kSwapActionTag)) return;
    exchangeAction(s, t);
    deselectCurrentGem();
}

// The board's own touch watch (onEnter) hears the end of every touch.
void BoardLayer::onGemTouchEnded() {}

// Every touch that begins on the shown board is the board's until it ends
// or is cancelled, whichever cell it began on and whether or not that cell
// is still there: a held finger holds back the reshuffle until it lifts.
void BoardLayer::onEnter() {
    Layer::onEnter();
    if (touchWatch_) return;
    auto* watch = qv::EventListenerTouchOneByOne::create();
    watch->onTouchBegan = [this](qv::Touch* touch, qv::Event*) {
        if (!isRunning() || !tiledMap) return false;
        qv::Vec2 at = tiledMap->convertToNodeSpace(touch->getLocation());
        bool onBoard = at.x >= 0 && at.x < columns * kCellSize && at.y >= showBottomRow * kCellSize &&
                       at.y < showTopRow * kCellSize;
        if (onBoard) isTouching = ++touchesOnBoard_ > 0;
        return onBoard;
    };
    auto ended = [this](qv::Touch*, qv::Event*) { isTouching = --touchesOnBoard_ > 0; };
    watch->onTouchEnded = ended;
    watch->onTouchCancelled = ended;
    // Before the cells, which swallow their touches; it claims but never swallows.
    qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(watch, -1);
    touchWatch_ = watch;
}

void BoardLayer::onExit() {
    if (touchWatch_) {
        qv::Director::getInstance()->getEventDispatcher()->removeEventListener(touchWatch_);
        touchWatch_ = nullptr;
    }
    touchesOnBoard_ = 0;
    isTouching = false;
    Layer::onExit();
}

void BoardLayer::selectGem(GemCellEx* cell) {
    if (cell == selectedGem) return;
    deselectCurrentGem();
    selectedGem = cell;
    cell->setSelected();
}

void BoardLayer::deselectCurrentGem() {
    if (!selectedGem) return;
    GemCellEx* previous = selectedGem;
    selectedGem = nullptr;
    previous->cancelSelected();
}

GemCellEx* BoardLayer::getSideGemCell(DragDirection d) const {
    if (!selectedGem) return nullptr;
    int row = selectedGem->row, col = selectedGem->col;
    switch (d) {
        case DRAG_LEFT:
            return safeGetCell(row, col - 1, false);
        case DRAG_RIGHT:
            return safeGetCell(row, col + 1, false);
        case DRAG_UP:
            return safeGetCell(row + 1, col, false);
        case DRAG_DOWN:
            return safeGetCell(row - 1, col, false);
        default:
            return nullptr;
    }
}

bool BoardLayer::enableExchange() const {
    // A colour bomb's stars may still be on their way, with the board still.
    if (getChildByTag(kBlockingEffectTag) || isColorBombRunning) return false;
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            const GemCellEx* cell = cells[index(row, col)];
            if (grid_->at(index(row, col)).empty() || !cell || cell->getChildByTag(kCellBusyTag))
                return false;
        }
    }
    return true;
}

void BoardLayer::exchangeAction(GemCellEx* a, GemCellEx* b) {
    // The tutorial allows only the swap it shows.
    if (isGuideShow && !(a->getIsGuideGem() && b->getIsGuideGem())) return;
    board::SwapKind kind = board::SwapJudge(*grid_).judge(index(a->row, a->col), index(b->row, b->col));
    isColorBombSwap = kind == board::SwapKind::ColourBomb;
    isSpecialSwap = kind == board::SwapKind::SpecialPair;
    if (kind != board::SwapKind::None) {
        exchangeGemAction(a, b);
        return;
    }
    board_art::playSound(kRefusedSwapSound);
    exchangeGemAndReverseAction(a, b);
}

// The swap stands: it is the player's move from here on.
void BoardLayer::exchangeGemAction(GemCellEx* a, GemCellEx* b) {
    if (!a || !b || a == b || !cellInBoard(a->row, a->col) || !cellInBoard(b->row, b->col)) return;
    swapFromIndex = index(a->row, a->col);
    swapToIndex = index(b->row, b->col);
    isCountMove = true;
    comboCount = 0;
    isUserSwap = true;
    isMoveMade = true;
    isHoldFall = false;
    isSwapInFlight = true;
    qv::RefPtr<GemCellEx> first = a, second = b;
    gemMoveAction(a, getGemPosition(b->row, b->col), kSwapTime, nullptr);
    gemMoveAction(b, getGemPosition(a->row, a->col), kSwapTime,
                  [this, first, second] { cbGemMoveAction(first.get(), second.get()); });
}

// A refused swap is no move: nothing counts it, no bomb or virus takes a turn for it.
void BoardLayer::exchangeGemAndReverseAction(GemCellEx* a, GemCellEx* b) {
    gemMoveAndReverseAction(a, getGemPosition(b->row, b->col));
    gemMoveAndReverseAction(b, getGemPosition(a->row, a->col));
}

void BoardLayer::gemMoveAction(GemCellEx* cell, qv::Vec2 point, float duration,
                               std::function<void()> callback) {
    cell->stopActionByTag(kSwapActionTag);
    qv::FiniteTimeAction* move = easedMove(duration, point);
    if (callback) move = qv::Sequence::create({move, qv::CallFunc::create(std::move(callback))});
    move->setTag(kSwapActionTag);
    cell->runAction(move);
}

void BoardLayer::gemMoveAndReverseAction(GemCellEx* cell, qv::Vec2 point) {
    cell->stopActionByTag(kSwapActionTag);
    qv::FiniteTimeAction* there = easedMove(kRefusedLegTime, point);
    qv::FiniteTimeAction* back = easedMove(kRefusedLegTime, getGemPosition(cell->row, cell->col));
    qv::Sequence* move = qv::Sequence::create({there, qv::DelayTime::create(kRefusedPause), back});
    move->setTag(kSwapActionTag);
    cell->runAction(move);
}

void BoardLayer::exchangeGemCellPos(int a, int b) {
    std::swap(grid_->at(a), grid_->at(b));
    // A placeholder has nothing to be swapped in for: its new slot stays empty.
    for (int slot : {b, a}) {
        board::Piece& piece = grid_->at(slot);
        if (!piece.isPlaceholder()) continue;
        GemCellEx* placeholder = pictureOf(piece.id);
        forgetPicture(piece.id);
        piece = {};
        cbRemoveGemAction(placeholder);
    }
    showGrid();
}

// `a` is the dragged piece; both are still in their squares.
void BoardLayer::cbGemMoveAction(GemCellEx* a, GemCellEx* b) {
    isSwapInFlight = false;
    int slotA = index(a->row, a->col), slotB = index(b->row, b->col);
    exchangeGemCellPos(slotA, slotB);
    // a now stands where b stood, and b where a stood.
    std::swap(slotA, slotB);
    if (isColorBombSwap) {
        isColorBombSwap = false;
        int bomb = grid_->at(slotA).modifier == MODIFIER_HYPERCUBE ? slotA : slotB;
        int other = bomb == slotA ? slotB : slotA;
        explode5Xiao(grid_->at(other).kind, grid_->at(other).id, grid_->at(bomb).id);
        return;
    }
    if (!isSpecialSwap) {
        removeAll();
        return;
    }
    isSpecialSwap = false;
    grid_->at(slotA).isMarked = grid_->at(slotB).isMarked = true;
    explodeSpecialPair(slotA, slotB);
    markExplosions();
    removeCombo();
}
