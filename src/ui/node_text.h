// Writes the text of a layout's text node, whichever kind it is (TrueType
// "text" or bitmap-font "bmtext"); a node of another kind, or null, is left
// alone.
#pragma once

#include <string>

#include "platform/scene/node.h"

void setNodeText(qv::Node* node, const std::string& text);
