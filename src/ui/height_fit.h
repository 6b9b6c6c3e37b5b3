// The height-fit rule every full-screen layout follows. Layouts are authored
// for a canvas 800 units high; the visible height H follows the screen
// (the width is always 450). To fit a layout, each direct child of its root
// has its y position and both scale factors multiplied by H / 800 (x is
// left alone). Depends on the director's visible size.
#pragma once

#include <optional>

#include "platform/scene/node.h"

namespace height_fit {

inline constexpr float kLayoutHeight = 800;

// H / 800 on the running canvas.
float factor();
// One node: its y and both scales times H / 800.
void fitNode(qv::Node* node);
// Every direct child of `root`, but the one tagged `exemptTag`.
void fitChildren(qv::Node* root, std::optional<int> exemptTag = std::nullopt);

}  // namespace height_fit
