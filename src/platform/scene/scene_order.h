// The order in which a tree is drawn, and so the order in which touches ask
// its nodes (the reverse). Within one global depth the tree is walked
// children-below-zero first, then the node, then its other children; then
// everything is stably sorted by global depth. A node without a global depth
// of its own takes its parent's, so a subtree stays together above the rest.
#pragma once

#include <optional>
#include <unordered_map>
#include <unordered_set>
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

// Node → place in touch order (0 is asked first) among the `wanted` nodes
// of the tree; wanted nodes not in the tree are left out.
std::unordered_map<const Node*, std::size_t> touchPriorityRanks(
    Node* root, const std::unordered_set<const Node*>& wanted);

}  // namespace qv
