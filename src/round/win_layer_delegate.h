// What the win dialog tells the round: play the level again, go on to the
// next one (the dialog itself is passed, so the round can slide it out), or
// leave for the level map. Each does nothing unless the owner overrides it.
#pragma once

namespace qv {
class Node;
}

class WinLayerDelegate {
public:
    virtual void onWinLayerRetryCopy() {}
    virtual void onWinLayerNextCopy(qv::Node* /*winDialog*/) {}
    virtual void onWinLayerExitCopy() {}
    virtual ~WinLayerDelegate() = default;
};
