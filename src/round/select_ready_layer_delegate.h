// What the level-start dialog tells the scene that opened it (the level map
// or the round): the social button was pressed; a pre-round booster was
// tapped (the scene decides: tick it, or sell some when none is left); the
// dialog was closed by its close button. Every operation does nothing
// unless the scene overrides it.
#pragma once

namespace qv {
class Node;
}

class SelectReadyLayerDelegate {
public:
    virtual void onConnectFbClick() {}
    virtual void onSelectRLayerItemClick(int /*propId*/, qv::Node* /*dialog*/) {}
    virtual void onSelectRLayerCloseClick() {}
    virtual ~SelectReadyLayerDelegate() = default;
};
