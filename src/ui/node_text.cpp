#include "ui/node_text.h"

#include "platform/scene/bitmap_label.h"
#include "platform/scene/label.h"

void setNodeText(qv::Node* node, const std::string& text) {
    if (auto* label = dynamic_cast<qv::Label*>(node)) label->setString(text);
    if (auto* label = dynamic_cast<qv::BitmapLabel*>(node)) label->setString(text);
}
