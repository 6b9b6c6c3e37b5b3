// Writes the text of a layout's text node, whichever kind the layout made it
// (TrueType or bitmap font); anything else is left alone. Depends on the
// engine's text nodes.
#pragma once

#include <string>

#include "platform/scene/node.h"

void setNodeText(qv::Node* node, const std::string& text);
