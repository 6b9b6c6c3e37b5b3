// What the tutorial tells the round: it has earned the player its reward,
// or it has ended. Each does nothing unless the owner overrides it.
#pragma once

class GuideLayerDelegate {
public:
    virtual void onGuideLayerReward() {}
    virtual void onGuideLayerEnd() {}
    virtual ~GuideLayerDelegate() = default;
};
