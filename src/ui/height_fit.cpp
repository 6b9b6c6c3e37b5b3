/*
 * Reads the factor afresh on each call and multiplies in place, so fitting a node twice scales it
 * twice: at height 900, y 160 becomes 180, then 202.5.
 */
#include "ui/height_fit.h"

#include "platform/runtime/director.h"

namespace height_fit {

float factor() {
    return qv::Director::getInstance()->getVisibleSize().height / kLayoutHeight;
}

void fitNode(qv::Node* node) {
    const float f = factor();
    node->setPositionY(node->getPositionY() * f);
    node->setScale(node->getScaleX() * f, node->getScaleY() * f);
}

void fitChildren(qv::Node* root, std::optional<int> exemptTag) {
    if (!root) return;
    for (qv::Node* child : root->getChildren()) {
        if (exemptTag && child->getTag() == *exemptTag) continue;
        fitNode(child);
    }
}

}  // namespace height_fit
