// What the lose dialog tells the round: try the level again, or leave for
// the level map. Each does nothing unless the owner overrides it.
#pragma once

class LoseLayerDelegate {
public:
    virtual void onLoseLayerRetryCopy() {}
    virtual void onLoseLayerExitCopy() {}
    virtual ~LoseLayerDelegate() = default;
};
