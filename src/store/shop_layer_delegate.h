// What the gem store tells the scene that opened it: the player pressed the
// buy button of a product. The owner asks the host to sell it. Does nothing
// unless the owner overrides it.
#pragma once

class ShopLayerDelegate {
public:
    virtual void onShopLayerBuyItem(const char* /*productId*/) {}
    virtual ~ShopLayerDelegate() = default;
};
