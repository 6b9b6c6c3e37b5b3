// The offer of three of one booster for gems: the booster's picture, name,
// description and price, the player's gem balance with a button to get
// more, buy and close. The purchase itself is its delegate's (the round or
// the level map), which closes the offer after a purchase or opens the gem
// store over it. Its close button tells the delegate for a pre-round booster
// (whose offer took the level-start dialog's place, which then comes back);
// the back key only slides it out. An id it does not know shows the
// layout's picture and the texts of 1001.
#pragma once

#include "round/confirm_buy_prop_delegate.h"
#include "ui/popup_layer.h"

class ConfirmBuyProp : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_buydaoju.csb";
    static constexpr int kBuyTag = 9, kMoreGemsTag = 320;

    static ConfirmBuyProp* createLayer(int propId);
    using PopupLayer::init;
    bool init(int boosterId);

    ConfirmBuyPropDelegate* delegate = nullptr;
    qv::Size winSize;
    int propId = 0;

protected:
    void onButton(int tag, qv::Button* button) override;
    void onClose() override;
};
