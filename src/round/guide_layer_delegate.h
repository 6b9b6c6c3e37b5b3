// What the tutorial tells the game scene: the guide reward is due (the
// tutorial of level 3 ended for the first time), the tutorial has ended.
// Every operation does nothing unless the scene overrides it.
#pragma once

class GuideLayerDelegate {
public:
    virtual void onGuideLayerReward() {}
    virtual void onGuideLayerEnd() {}
    virtual ~GuideLayerDelegate() = default;
};
