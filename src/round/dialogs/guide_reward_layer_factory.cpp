// The reward at the end of the tutorial; it has no delegate.
#include "round/game_fight_scene.h"
#include "round/guide_reward_layer.h"

qv::Node* GameFightScene::makeGuideRewardLayer() {
    return GuideRewardLayer::create();
}
