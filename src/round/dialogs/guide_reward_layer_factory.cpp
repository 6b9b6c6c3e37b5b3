// The reward at the end of the tutorial.
// Until that dialog is built the round has none: this gives null, and the
// round logs so and plays on. Once it exists, make it here with this scene
// as its delegate: a GuideRewardLayer.
#include "round/game_fight_scene.h"

qv::Node* GameFightScene::makeGuideRewardLayer() {
    return nullptr;
}
