// What the pause dialog tells the round: restart the level, or go home to
// the level map. Each does nothing unless the owner overrides it.
#pragma once

class PauseLayerDelegate {
public:
    virtual void onPauseLayerRetryCopy() {}
    virtual void onPauseLayerHomeCopy() {}
    virtual ~PauseLayerDelegate() = default;
};
