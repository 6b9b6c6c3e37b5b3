// Plays moves on a board the way a finger does, for the level designer's
// tools, the tests and the benchmarks: presses a cell through the engine's
// touch dispatcher, drags it towards a neighbour and lifts it, then runs
// virtual time, jumping from one due action or timer to the next, until the
// board waits for the next move. Headless and fast: minutes of play take
// milliseconds. Depends on the board and the engine's director.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "board/board_types.h"
#include "platform/base/geometry.h"

class BoardLayer;

namespace move_player {

// How far a drag goes, in the units of the pressed cell's own picture (a
// cell is 64 of them wide), whatever the board's scale on the canvas: past
// the cell's drag threshold of 15.
inline constexpr float kDragDistance = 20;

// "left", "right", "up", "down".
std::optional<DragDirection> directionFromName(const std::string& name);
const char* directionName(DragDirection direction);

enum class SwapOutcome {
    Ignored,   // the board did not take the drag as a swap
    Refused,   // the cells went there and back; no move spent
    Accepted,  // the swap stands and resolves
};

// One finger on the board, for what a quick drag does not show: a finger
// held down while the board plays on, a touch the system cancels. It
// presses the middle of the cell at (row, col) (of the board square where
// no cell is) when made; a finger neither lifted nor cancelled is lifted
// where it is when it goes.
class Finger {
public:
    Finger(BoardLayer& board, int row, int col);
    ~Finger();
    Finger(const Finger&) = delete;
    Finger& operator=(const Finger&) = delete;

    // Moves kDragDistance from the pressed point towards `direction`.
    void drag(DragDirection direction);
    void lift();
    void cancel();

private:
    qv::Vec2 pressed_, at_;
    float dragScale_ = 1;
    bool down_ = true;
};

// Presses the cell at (row, col), drags kDragDistance towards `direction`,
// lifts the finger there; the outcome is what the board made of it.
SwapOutcome dragCell(BoardLayer& board, int row, int col, DragDirection direction);

// The same swap without the touch dispatcher, for a board that is alone in
// its scene and at rest (as the simulator's is): the board hears the press
// and the drag on that cell as a finger would make it hear them, and the
// outcome is the same. Where something else may take touches first (a
// tutorial's overlay) or a touch must really travel, use dragCell.
SwapOutcome swapCell(BoardLayer& board, int row, int col, DragDirection direction);

// Runs `seconds` of virtual time, from one due action or timer to the next.
void runFor(double seconds);

// The board waits for a move: the round has begun (the opening pan is
// over), nothing resolves (no scroll either), no colour-bomb sequence or
// bonus runs, no piece is turning into a virus, every slot of the window
// holds its own cell, and no cell of
// the window is still moving.
bool isAtRest(const BoardLayer& board);

// Runs virtual time until the board is at rest or `done` holds; false when
// `limit` seconds pass first.
bool runUntilAtRest(const BoardLayer& board, double limit, const std::function<bool()>& done = {});

}  // namespace move_player
