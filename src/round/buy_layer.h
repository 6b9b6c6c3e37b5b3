// The offer made when a round's moves are used up with goals still open:
// five more moves for 70 gems, with the player's gem balance, or giving up.
// The purchase is the round's: the offer stays open until the round closes
// it after the purchase (or opens the gem store over it). Giving up tells
// the round, which opens the lose dialog, and the offer slides out with its
// backdrop; the back key gives up too, its backdrop gone at once.
#pragma once

#include "round/buy_layer_delegate.h"
#include "ui/popup_layer.h"

class BuyLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_outofmoves.csb";
    static constexpr int kBuyTag = 10, kGiveUpTag = 9;

    static BuyLayer* create();
    bool init() override;

    BuyLayerDelegate* delegate = nullptr;
    qv::Size winSize;
    qv::Node* gemsLabel = nullptr;  // "text_gems_num", kept up by updateGoals()

protected:
    void onButton(int tag, qv::Button* button) override;
    void onBack() override;

private:
    void giveUp();
};
