// What the heads-up display tells the round: the pause button was pressed,
// or an in-round booster (1001 to 1004). Each does nothing unless the owner
// overrides it.
#pragma once

class PlayLayerDelegate {
public:
    virtual void onPlayLayerPauseButtonClick() {}
    virtual void onPlayLayerPropClick(int /*propId*/) {}
    virtual ~PlayLayerDelegate() = default;
};
