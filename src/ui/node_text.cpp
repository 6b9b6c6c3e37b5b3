/*
 * Tries the node as each of the two label kinds by dynamic_cast, which gives null for a null node
 * too, so the result of a failed lookup can be passed straight in.
 */
#include "ui/node_text.h"

#include "platform/scene/bitmap_label.h"
#include "platform/scene/label.h"

void setNodeText(qv::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<qv::Label*>(node)) label->setString(text);
    if (auto* label = dynamic_cast<qv::BitmapLabel*>(node)) label->setString(text);
}

bool nodeText(const qv::Node* node, std::string& text) {
    if (auto* label = dynamic_cast<const qv::Label*>(node)) {
        text = label->getString();
        return true;
    }
    if (auto* label = dynamic_cast<const qv::BitmapLabel*>(node)) {
        text = label->getString();
        return true;
    }
    text.clear();
    return false;
}
