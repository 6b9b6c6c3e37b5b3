// The board of one level alone in a window, played with the mouse, until
// the round scene exists (it stands in for it as the round route): the play
// background, the board, the level, moves, score and goals as plain labels,
// and the round's end (logged, shown, and a tap goes on: the next level
// after a win, the same level after a loss, the map after the last level).
// A win is kept in the player's data as the win dialog will keep it: best
// stars, the level won, the next level open. The back key goes to the map.
// Every way out passes through the loading screen. Depends on the board,
// the player data, the loading screen and the engine layer.
#pragma once

#include "platform/scene/scene.h"

// Null when no level file can be used at all.
qv::Scene* createBoardWindowScene(int level);
