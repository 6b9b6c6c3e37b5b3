/*
 * Searches a node tree in two ways: through the draw order for what shows on top, and by
 * depth-first descent for the board. Both accept a null root and answer null.
 */
#include "app/scene_lookup.h"

#include "board/board_layer.h"
#include "platform/scene/scene_order.h"
#include "services/class_name.h"

namespace scene_lookup {

qv::Node* topmostVisible(qv::Node* root, const std::string& nameOrClass) {
    if (!root) return nullptr;
    qv::Node* found = nullptr;
    // There is no early exit: each later match replaces the earlier one.
    for (const qv::DrawItem& item : qv::drawOrder(root, false)) {  // drawn last is on top
        if (item.node->getName() == nameOrClass || classNameOf(*item.node) == nameOrClass) found = item.node;
    }
    return found;
}

qv::Vec2 centreOnCanvas(const qv::Node* node) {
    const qv::Size& size = node->getContentSize();
    return node->convertToWorldSpace(qv::Vec2(size.width / 2, size.height / 2));
}

BoardLayer* findBoard(qv::Node* root) {
    if (!root) return nullptr;
    if (auto* board = dynamic_cast<BoardLayer*>(root)) return board;
    for (qv::Node* child : root->getChildren()) {
        // The first board met in child order ends the search.
        if (BoardLayer* board = findBoard(child)) return board;
    }
    return nullptr;
}

}  // namespace scene_lookup
