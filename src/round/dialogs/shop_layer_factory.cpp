// The gem store, opened over the round (src/store/).
// Until that dialog is built the round has none: this gives null, and the
// round logs so and plays on. Once it exists, make it here with this scene
// as its delegate: ShopLayer::createLayer(1).
#include "round/game_fight_scene.h"

qv::Node* GameFightScene::makeShopLayer() {
    return nullptr;
}
