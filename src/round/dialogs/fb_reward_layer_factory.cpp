// The daily gems for a social login (src/social/).
// Until that dialog is built the round has none: this gives null, and the
// round logs so and plays on. Once it exists, make it here with this scene
// as its delegate: FbRewardLayer::createLayer(0).
#include "round/game_fight_scene.h"

qv::Node* GameFightScene::makeFbRewardLayer() {
    return nullptr;
}
