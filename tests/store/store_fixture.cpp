#include "store_fixture.h"

#include "platform/scene/label.h"

std::string textOf(qv::Node* dialog, const std::string& name) {
    auto* label = dynamic_cast<qv::Label*>(dialog ? dialog->findByName(name) : nullptr);
    return label ? label->getString() : "(no text " + name + ")";
}
