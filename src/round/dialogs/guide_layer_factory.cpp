// The tutorial of levels 1 to 3, over this round's board, telling this scene
// when it ends; null (and the round plays without it) when its guide file
// cannot be used.
#include "round/game_fight_scene.h"
#include "round/guide_layer.h"

qv::Node* GameFightScene::makeGuideLayer() {
    GuideLayer* guide = GuideLayer::create(boardLayer, level);
    if (guide) guide->delegate = this;
    return guide;
}
