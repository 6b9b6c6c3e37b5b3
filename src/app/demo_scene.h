// A stand-in first screen until the game's own scenes exist: a title, gems
// from one atlas bobbing and turning, a sparkle trail circling the title, and
// a scrolling list of the shipped levels with the player's stars; a tap on
// an open level plays it in the board window. Its pictures are painted in
// code. The back key quits. Depends on the engine layer, the player data and
// the board window.
#pragma once

#include "platform/scene/scene.h"

qv::Scene* createDemoScene();
