// What the booster purchase confirmation tells its owner: buy the booster
// (the dialog itself is passed, so the owner can close it), open the gem
// store, or the dialog was closed (it says so only for pre-round boosters).
// Each does nothing unless the owner overrides it.
#pragma once

namespace qv {
class Node;
}

class ConfirmBuyPropDelegate {
public:
    virtual void onConfirmBuyPropBuy(int /*propId*/, qv::Node* /*dialog*/) {}
    virtual void onConfirmBuyAddGoldClick() {}
    virtual void onConfirmBuyCloseClick() {}
    virtual ~ConfirmBuyPropDelegate() = default;
};
