// The lose dialog of the round.
// Until that dialog is built the round has none: this gives null, and the
// round logs so and plays on. Once it exists, make it here with this scene
// as its delegate: LoseLayer::create(score, level).
#include "round/game_fight_scene.h"

qv::Node* GameFightScene::makeLoseLayer(int /*score*/) {
    return nullptr;
}
