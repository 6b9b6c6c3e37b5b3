// What the video offer tells the round: the player pressed watch (the round
// asks the host for the video), or turned the offer down. Each does nothing
// unless the owner overrides it.
#pragma once

class WatchRadioLayerDelegate {
public:
    virtual void onRadioLayerBuyBtnClick() {}
    virtual void onRadioLayerCloseBtnClick() {}
    virtual ~WatchRadioLayerDelegate() = default;
};
