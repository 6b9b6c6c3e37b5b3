// Node geometry: the parent-space transform and conversions between spaces.
#include <cmath>
#include <numbers>

#include "platform/scene/node.h"

namespace qv {

AffineTransform Node::nodeToParentTransform() const {
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 pos = position_;
    // Cancels the anchor subtracted below, but only while the node is unscaled and unrotated. With
    // a 100 by 50 size, a centred anchor and position (0,0), pos becomes (50,25) and tx is 50 - 50
    // = 0; at scale 2 tx is 50 - 100 = -50, so the node grows about its centre.
    if (ignoreAnchorForPosition_) pos += anchor;
    // Clockwise degrees in a y-up space are a negative mathematical angle.
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cosine = std::cos(radians), sine = std::sin(radians);
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = sine * scaleX_;
    t.c = -sine * scaleY_;
    t.d = cosine * scaleY_;
    // Put the anchor point at the position.
    t.tx = pos.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = pos.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each parent goes on the left, so a point passes through the child's transform first and the
    // root's last. The whole chain is recomputed on each call, at a cost that grows with depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

AffineTransform Node::worldToNodeTransform() const {
    return nodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    // The anchor is taken off after the conversion, in unscaled node units, so a world point lying
    // on the anchor comes out as (0,0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Built from this node's own content size only; children that reach outside it do not widen
    // the box.
    return nodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

}  // namespace qv
