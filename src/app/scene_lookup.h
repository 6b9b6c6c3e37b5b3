// Finds what a player sees in the running scene: the topmost visible node
// with a given name, or of a given class ("MapScene", "ShopLayer"), and
// where its middle is on the canvas; the board of the running round.
// Depends on the engine's scene order.
#pragma once

#include <string>

#include "platform/scene/node.h"

class BoardLayer;

namespace scene_lookup {

// Null when no visible node has that name or class.
qv::Node* topmostVisible(qv::Node* root, const std::string& nameOrClass);
// The middle of the node's content on the canvas (its position when it has no size).
qv::Vec2 centreOnCanvas(const qv::Node* node);
// The board under `root`, or null.
BoardLayer* findBoard(qv::Node* root);

}  // namespace scene_lookup
