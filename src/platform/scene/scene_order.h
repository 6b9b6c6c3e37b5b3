// The order in which a tree is drawn, and so the order in which touches ask
// its nodes (the reverse). Within one global depth the tree is walked
// children-below-zero first, then the node, then its other children; then
// everything is stably sorted by global depth. A node without a global depth
// of its own takes its parent's, so a subtree stays together above the rest.
#pragma once

#include <optional>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/geometry.h"

namespace qv {

class Node;

struct DrawItem {
    Node* node = nullptr;
    AffineTransform world;
    uint8_t opacity = 255;  // displayed opacity, parents' multiplied in
    Color3B color;          // displayed colour
    float globalZ = 0;
    std::optional<Rect> clip;  // world-space clipping rectangle, if any ancestor clips
};

// Every node of the tree in drawing order. Hidden nodes and their subtrees
// are left out unless `includeHidden`.
std::vector<DrawItem> drawOrder(Node* root, bool includeHidden);

// The place in touch order (0 is asked first) of each of the `wanted` nodes
// (sorted by address, no repeats) among those in the tree; wanted nodes not
// in the tree all get wanted.size(), after every one that is.
std::vector<std::size_t> touchPriorityRanks(Node* root, const std::vector<const Node*>& wanted);

}  // namespace qv
