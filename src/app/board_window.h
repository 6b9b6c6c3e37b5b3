// The board of one level alone in a window, played with the mouse, until
// the game scene exists: the play background, the board, the level, moves,
// score and goals as plain labels, and the round's end (logged, shown, and
// a tap plays again: the next level after a win, the same after a loss).
// Escape quits. Depends on the board and the engine layer.
#pragma once

#include "platform/scene/scene.h"

// Null when no level file can be used at all.
qv::Scene* createBoardWindowScene(int level);
