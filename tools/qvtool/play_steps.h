// The steps of qvtool play, in the order given: a swap (a finger pressed,
// dragged and lifted; with a fourth number, the next step comes that many
// seconds after the release instead of at rest), a finger held down for a
// time (dragged first when a direction is given), a touch the system
// cancels, and a booster of the round used as the display's confirm does.
// Each is read from its option's text and played through real touches and
// the board's own events.
// Depends on the board and its move player.
#pragma once

#include <optional>
#include <string>

#include "board/board_types.h"

class BoardLayer;

namespace qvtool {

struct PlayStep {
    enum Kind { kSwap, kHold, kCancel, kBooster };
    Kind kind = kSwap;
    std::string text;  // as given, after its option's name
    bool hasCell = true;
    int row = 0, col = 0;
    DragDirection direction = DRAG_NONE;
    std::optional<double> seconds;  // swap: the time to the next step; hold: how long
    int boosterId = 0;

    std::string option() const;  // "--swap", "--hold", ...
};

// ROW,COL,DIR[,S] for a swap; ROW,COL[,DIR],S for a hold; ROW,COL[,DIR] for
// a cancel; ID[@ROW,COL] for a booster. Nothing, the reason in `why`, when
// the text is none of these.
std::optional<PlayStep> parseStep(PlayStep::Kind kind, const std::string& text, std::string& why);

// Why the step's cell is not on a board of this size, or not in play now ("" when it is).
std::string outsideBoard(const BoardLayer& board, const PlayStep& step);
std::string notShown(const BoardLayer& board, const PlayStep& step);

// Plays the step; whether the board took it (a swap it accepted, a booster it used).
bool playStep(BoardLayer& board, const PlayStep& step);

}  // namespace qvtool
