// What the booster purchase dialog tells the scene that opened it: buy was
// pressed (the scene takes the gems and closes the dialog, or opens the
// store); more gems was pressed; the dialog was closed by its close button.
// Every operation does nothing unless the scene overrides it.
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
