#include "board/move_player.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "board/board_layer.h"
#include "platform/action/action.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"

namespace move_player {
namespace {

constexpr const char* kNames[] = {"none", "left", "right", "up", "down"};
// The smallest jump of time: lets a chain of same-moment callbacks run one per step.
constexpr double kMinStep = 1e-4;
// The largest: the per-frame updates still see time pass in small steps.
constexpr double kMaxStep = 0.1;

template <class Fn>
bool anyWindowCell(const BoardLayer& board, Fn test) {
    for (int row = board.showBottomRow; row < board.showTopRow; ++row) {
        for (int col = 0; col < board.columns; ++col) {
            const GemCellEx* cell = board.safeGetCell(row, col, false);
            if (cell && test(cell)) return true;
        }
    }
    return false;
}

// The swap movement of each cell of the window, by position (null where none runs).
std::vector<const qv::Action*> swapMovements(const BoardLayer& board) {
    std::vector<const qv::Action*> movements;
    for (int row = board.showBottomRow; row < board.showTopRow; ++row) {
        for (int col = 0; col < board.columns; ++col) {
            const GemCellEx* cell = board.safeGetCell(row, col, false);
            movements.push_back(cell ? cell->getActionByTag(BoardLayer::kSwapActionTag) : nullptr);
        }
    }
    return movements;
}

// Both an accepted and a refused swap start a new swap movement; only a refused one uncounts the move.
template <class Press>
SwapOutcome outcomeOf(BoardLayer& board, Press press) {
    std::vector<const qv::Action*> before = swapMovements(board);
    press();
    if (swapMovements(board) == before) return SwapOutcome::Ignored;
    return board.isCountMove ? SwapOutcome::Accepted : SwapOutcome::Refused;
}

qv::Vec2 dragOffset(DragDirection direction) {
    switch (direction) {
        case DRAG_LEFT:
            return {-kDragDistance, 0};
        case DRAG_RIGHT:
            return {kDragDistance, 0};
        case DRAG_UP:
            return {0, kDragDistance};
        case DRAG_DOWN:
            return {0, -kDragDistance};
        default:
            return {};
    }
}

}  // namespace

std::optional<DragDirection> directionFromName(const std::string& name) {
    for (int d = DRAG_LEFT; d <= DRAG_DOWN; ++d) {
        if (name == kNames[d]) return static_cast<DragDirection>(d);
    }
    return std::nullopt;
}

const char* directionName(DragDirection direction) {
    return direction >= DRAG_NONE && direction <= DRAG_DOWN ? kNames[direction] : "none";
}

Finger::Finger(BoardLayer& board, int row, int col) {
    // The middle of the cell, measured in its own picture (or in board units where no cell is).
    const qv::Node* space = board.tiledMap;
    qv::Vec2 middle = BoardLayer::getGemPosition(row, col);
    if (const GemCellEx* cell = board.safeGetCell(row, col, true)) {
        space = cell;
        middle = qv::Vec2(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
    }
    pressed_ = at_ = space->convertToWorldSpace(middle);
    // The drag is measured in the pressed cell's units, whatever the board's scale on the canvas.
    dragScale_ = (space->convertToWorldSpace(middle + qv::Vec2(1, 0)) - pressed_).x;
    qv::Director::getInstance()->getEventDispatcher()->dispatchTouch(qv::TouchPhase::Began, 0, pressed_);
}

Finger::~Finger() {
    if (down_) lift();
}

void Finger::drag(DragDirection direction) {
    at_ = pressed_ + dragOffset(direction) * dragScale_;
    qv::Director::getInstance()->getEventDispatcher()->dispatchTouch(qv::TouchPhase::Moved, 0, at_);
}

void Finger::lift() {
    if (!std::exchange(down_, false)) return;
    qv::Director::getInstance()->getEventDispatcher()->dispatchTouch(qv::TouchPhase::Ended, 0, at_);
}

void Finger::cancel() {
    if (!std::exchange(down_, false)) return;
    qv::Director::getInstance()->getEventDispatcher()->dispatchTouch(qv::TouchPhase::Cancelled, 0, at_);
}

SwapOutcome dragCell(BoardLayer& board, int row, int col, DragDirection direction) {
    return outcomeOf(board, [&] {
        Finger finger(board, row, col);
        finger.drag(direction);
    });
}

SwapOutcome swapCell(BoardLayer& board, int row, int col, DragDirection direction) {
    return outcomeOf(board, [&] {
        // What the finger's press and drag reach: the cell's own touch handlers, in that order.
        GemCellEx* cell = board.safeGetCell(row, col, true);
        if (!cell) return;
        board.onTouchDown(cell);
        board.onTouchDrag(cell, direction);
    });
}

void runFor(double seconds) {
    qv::Director* director = qv::Director::getInstance();
    for (double elapsed = 0; elapsed < seconds;) {
        double left = seconds - elapsed;
        elapsed += director->stepToNextEvent(std::min(kMinStep, left), std::min(kMaxStep, left));
    }
}

bool isAtRest(const BoardLayer& board) {
    if (!board.isGameStart || board.isBusy || board.isColorBombRunning || board.isBonusTime ||
        board.virusSpreadsRunning > 0 || !board.enableExchange())
        return false;
    return !anyWindowCell(board, [](const GemCellEx* cell) { return cell->getNumberOfRunningActions() > 0; });
}

bool runUntilAtRest(const BoardLayer& board, double limit, const std::function<bool()>& done) {
    qv::Director* director = qv::Director::getInstance();
    for (double elapsed = 0; !(done && done()) && !isAtRest(board);) {
        if (elapsed > limit) return false;
        elapsed += director->stepToNextBusyEvent(kMinStep, kMaxStep);
    }
    return true;
}

}  // namespace move_player
