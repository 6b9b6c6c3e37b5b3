/*
 * Flattens a node tree into a list ordered for drawing, or into ranks for asking nodes about
 * touches. Two separate recursive walks do this: Walker builds full draw items, handing each
 * parent's transform, opacity, colour, depth and clip down to its children, while
 * touchPriorityRanks carries the depth alone. Both must visit nodes in the same order and resolve
 * depth alike, or touches would go to a different node than the one seen on top.
 */
#include "platform/scene/scene_order.h"

#include <algorithm>

#include "platform/scene/node.h"

namespace qv {
namespace {
struct Walker {
    bool includeHidden;
    std::vector<DrawItem> items;

    void visit(Node* node, const DrawItem& parent) {
        if (!node->isVisible() && !includeHidden) return;
        DrawItem item;
        item.node = node;
        item.world = parent.world * node->nodeToParentTransform();
        // Opacity scales by the parent's displayed value: 200 under a parent shown at 128 gives
        // 200 * 128 / 255 = 100. Without cascading, the node's own value stands.
        item.opacity = node->isCascadeOpacityEnabled()
                           ? static_cast<uint8_t>(node->getOpacity() * parent.opacity / 255)
                           : node->getOpacity();
        const Color3B& c = node->getColor();
        item.color = node->isCascadeColorEnabled() ? Color3B{static_cast<uint8_t>(c.r * parent.color.r / 255),
                                                             static_cast<uint8_t>(c.g * parent.color.g / 255),
                                                             static_cast<uint8_t>(c.b * parent.color.b / 255)}
                                                   : c;
        // Zero means "inherit", so a node below a parent of depth 5 cannot ask for depth 0.
        item.globalZ = node->getGlobalZOrder() != 0 ? node->getGlobalZOrder() : parent.globalZ;
        item.clip = parent.clip;
        if (node->isClippingToBounds()) {
            const Size& s = node->getContentSize();
            Rect own = item.world.apply(Rect(0, 0, s.width, s.height));
            item.clip = item.clip ? item.clip->intersection(own) : own;
        }
        const auto& children = node->getChildren();
        std::size_t i = 0;
        // Relies on the children being sorted by local order: the loop stops at the first one that
        // is not negative.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i], item);
        items.push_back(item);
        for (; i < children.size(); ++i) visit(children[i], item);
    }
};
}  // namespace

std::vector<DrawItem> drawOrder(Node* root, bool includeHidden) {
    Walker walker{includeHidden, {}};
    if (!root) return {};
    DrawItem top;
    top.world = AffineTransform::identity();
    // Children get their colour from the root through the walk; the root's own parent colour is white.
    top.color = Color3B::white();
    walker.visit(root, top);
    // The sort must be stable, since nodes of equal depth have to keep their walk order.
    std::stable_sort(walker.items.begin(), walker.items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.globalZ < b.globalZ; });
    // A member is not moved implicitly on return, so without the move the whole list would be
    // copied.
    return std::move(walker.items);
}

std::vector<std::size_t> touchPriorityRanks(Node* root, const std::vector<const Node*>& wanted) {
    // The drawing order's walk, keeping only what ranking needs: the wanted
    // nodes in walk order with their global depth (hidden ones included).
    struct Found {
        std::size_t index;  // in `wanted`
        float globalZ;
    };
    std::vector<Found> found;
    auto visit = [&](auto& self, const Node* node, float parentZ) -> void {
        float globalZ = node->getGlobalZOrder() != 0 ? node->getGlobalZOrder() : parentZ;
        const auto& children = node->getChildren();
        std::size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            self(self, children[i], globalZ);
        auto it = std::lower_bound(wanted.begin(), wanted.end(), node);
        if (it != wanted.end() && *it == node)
            found.push_back({static_cast<std::size_t>(it - wanted.begin()), globalZ});
        for (; i < children.size(); ++i) self(self, children[i], globalZ);
    };
    if (root) visit(visit, root, 0);
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& a, const Found& b) { return a.globalZ < b.globalZ; });
    std::vector<std::size_t> ranks(wanted.size(), wanted.size());
    // The last one drawn gets rank 0. With three of four wanted nodes found, they get 2, 1 and 0
    // in drawing order, and the absent one keeps 4.
    for (std::size_t i = 0; i < found.size(); ++i) ranks[found[i].index] = found.size() - 1 - i;
    return ranks;
}

}  // namespace qv
