// Opens the notice that the social network could not be reached (the level
// map tells nobody when it closes). See ui/dialog_factory.h.
#pragma once

#include "ui/dialog_factory.h"

using NoConnectFactory = DialogFactory<struct NoConnectDialog>;
