// The game as the engine is told it at start: its name, the tag of its
// settings file, the variables that move its folders ($QUORVALE_ASSETS,
// $QUORVALE_DATA) and, when run from a checkout, the checkout's assets/.
// The game and its tools hand this to the engine before anything else.
#pragma once

#include "platform/base/app_identity.h"

qv::AppIdentity quorvaleIdentity();
