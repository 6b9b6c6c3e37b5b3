// The gem store, opened from the map's frame or from the booster purchase,
// with the map as its delegate.
#include "menus/map_scene.h"
#include "store/shop_layer.h"
#include "ui/with_delegate.h"

qv::Node* MapScene::makeShopLayer(int mode) {
    return withDelegate(ShopLayer::createLayer(mode), this);
}
