/*
 * Registers builders for the shop and the best-value offer, each handing the opening scene to the
 * new dialog as delegate.
 */
#include "store/store_dialogs.h"

#include "store/best_value_layer.h"
#include "store/best_value_layer_factory.h"
#include "store/shop_layer.h"
#include "store/shop_layer_factory.h"

void installStoreDialogs() {
    ShopLayerFactory::install([](int mode, ShopLayerDelegate* owner) -> PopupLayer* {
        ShopLayer* shop = ShopLayer::createLayer(mode);
        // A failed creation returns null, so the delegate is set only on a real dialog.
        if (shop) shop->delegate = owner;
        return shop;
    });
    BestValueLayerFactory::install([](BestValueLayerDelegate* owner) -> PopupLayer* {
        BestValueLayer* offer = BestValueLayer::create();
        if (offer) offer->delegate = owner;
        return offer;
    });
}
