// What the out-of-moves offer tells the round: buy five more moves for gems
// (the value is not used), or give up. Each does nothing unless the owner
// overrides it.
#pragma once

class BuyLayerDelegate {
public:
    virtual void onBuyLayerBuyBtnClick(int /*value*/) {}
    virtual void onBuyLayerCloseBtnClick() {}
    virtual ~BuyLayerDelegate() = default;
};
