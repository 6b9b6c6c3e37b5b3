// The board of one level alone in a window, played with the mouse, until
// the game scene exists: the play background, the board, the level, moves,
// score and goals as plain labels, and the round's end (logged, shown, and
// a tap plays again: the next level after a win, the same after a loss, the
// list of levels after the last one). A win is kept in the player's data
// as the win dialog will keep it: best stars, the level won, the next level
// open. The back key goes back to the list of levels. Depends on the board,
// the player data and the engine layer.
#pragma once

#include "platform/scene/scene.h"

// Null when no level file can be used at all.
qv::Scene* createBoardWindowScene(int level);

// How many levels the game has: level files 1, 2, ... without a gap.
int shippedLevelCount();
