// The button that promotes another game where the host has one: one of
// three icons drawn at random (the same picture in every state), tagged 47,
// with the "NEW" label pulsing at its centre for ever. The title screen and
// the level map each place one. Depends on the engine and the shared random
// source.
#pragma once

#include "platform/scene/button.h"

namespace promotion_button {

inline constexpr int kTag = 47;

// Null when its picture cannot be found (the cache said which).
qv::Button* create();

}  // namespace promotion_button
