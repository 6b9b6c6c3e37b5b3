// What the gem shop tells the scene that opened it: the player pressed the
// buy button of a product. Every operation does nothing unless the scene
// overrides it.
#pragma once

class ShopLayerDelegate {
public:
    virtual void onShopLayerBuyItem(const char* /*productId*/) {}
    virtual ~ShopLayerDelegate() = default;
};
