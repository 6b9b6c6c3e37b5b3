// What the level-start dialog tells its owner: the social button was
// pressed, a pre-round booster (2001 to 2003) was tapped (the dialog itself
// is passed), or the dialog was closed. Each does nothing unless the owner
// overrides it.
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
