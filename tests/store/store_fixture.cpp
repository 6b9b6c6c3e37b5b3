/*
 * Finds a node by name and returns its label's text; a null dialog, a missing node or a node of
 * another type gives a "(no text ...)" string.
 */
#include "store_fixture.h"

#include "platform/scene/bitmap_label.h"
#include "platform/scene/label.h"

std::string textOf(qv::Node* dialog, const std::string& name) {
    qv::Node* node = dialog ? dialog->findByName(name) : nullptr;
    if (auto* label = dynamic_cast<qv::Label*>(node)) return label->getString();
    if (auto* label = dynamic_cast<qv::BitmapLabel*>(node)) return label->getString();
    return "(no text " + name + ")";
}
