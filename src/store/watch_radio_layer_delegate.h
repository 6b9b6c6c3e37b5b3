// What the video offer tells the round: watch was pressed; the offer was
// declined (close or the back key). Every operation does nothing unless the
// round overrides it.
#pragma once

class WatchRadioLayerDelegate {
public:
    virtual void onRadioLayerBuyBtnClick() {}
    virtual void onRadioLayerCloseBtnClick() {}
    virtual ~WatchRadioLayerDelegate() = default;
};
