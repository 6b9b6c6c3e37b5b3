// A stand-in first screen until the game's own scenes exist: a title, gems
// from one atlas bobbing and turning, a sparkle trail circling the title, and
// a scrolling list of levels, so the window shows every kind of drawing the
// engine does. Its pictures are painted in code. The back key quits.
// Depends on the engine layer only.
#pragma once

#include "platform/scene/scene.h"

qv::Scene* createDemoScene();
