// Scene: the root of what is on screen; Layer: a full-canvas node that
// groups one screen's content. Both cover the visible canvas, position
// their bottom-left corner and pivot around their centre.
#pragma once

#include "platform/scene/node.h"

namespace qv {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace qv
