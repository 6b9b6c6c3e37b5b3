// Draws a scene with a backend: every visible node in drawing order, with
// clipping where an ancestor asks for it.
#pragma once

#include "platform/base/geometry.h"

namespace qv {

class Node;
class RenderBackend;

void renderScene(Node* root, RenderBackend& backend, Size canvas);

}  // namespace qv
