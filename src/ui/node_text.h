// Writes and reads the text of a layout's text node, whichever kind the
// layout made it (TrueType or bitmap font); anything else is left alone and
// reads as nothing. Depends on the engine's text nodes.
#pragma once

#include <string>

#include "platform/scene/node.h"

void setNodeText(qv::Node* node, const std::string& text);
// Empty (and false) for a node that is not a text node.
bool nodeText(const qv::Node* node, std::string& text);
