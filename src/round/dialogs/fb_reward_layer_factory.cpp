// The daily gems for a social login (src/social/), with this scene as its
// delegate: taking them leads back to the level start.
#include "round/game_fight_scene.h"
#include "social/fb_reward_layer.h"

qv::Node* GameFightScene::makeFbRewardLayer() {
    FbRewardLayer* reward = FbRewardLayer::createLayer(0);
    if (reward) reward->delegate = this;
    return reward;
}
