// The gem store, opened over the round (and over the offer or the booster
// purchase it was opened from): ShopLayer::createLayer(1), with this scene
// as its delegate.
#include "round/game_fight_scene.h"
#include "store/shop_layer.h"

qv::Node* GameFightScene::makeShopLayer() {
    ShopLayer* shop = ShopLayer::createLayer(ShopLayer::kOverDialogMode);
    if (shop) shop->delegate = this;
    return shop;
}
