// Opens the day's reward for connecting to the social network (the level
// map tells nobody when it is taken). See ui/dialog_factory.h.
#pragma once

#include "ui/dialog_factory.h"

using FbRewardLayerFactory = DialogFactory<struct FbRewardLayerDialog>;
