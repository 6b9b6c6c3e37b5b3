// The tutorial of levels 1 to 3.
// Until that dialog is built the round has none: this gives null, and the
// round logs so and plays on. Once it exists, make it here with this scene
// as its delegate: GuideLayer::create(boardLayer, level).
#include "round/game_fight_scene.h"

qv::Node* GameFightScene::makeGuideLayer() {
    return nullptr;
}
