// What the daily login reward tells its opener: the player took the gems.
// Does nothing unless the owner overrides it.
#pragma once

class FbRewardLayerDelegate {
public:
    virtual void onFbRewardLayerClick() {}
    virtual ~FbRewardLayerDelegate() = default;
};
