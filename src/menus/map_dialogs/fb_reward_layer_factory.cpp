// The day's gems for a social login. On the map it tells nobody when the
// gems are taken.
#include "menus/map_scene.h"
#include "social/fb_reward_layer.h"

qv::Node* MapScene::makeFbRewardLayer() {
    return FbRewardLayer::createLayer(0);
}
