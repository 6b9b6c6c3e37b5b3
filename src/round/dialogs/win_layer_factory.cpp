// The win dialog of the round.
// Until that dialog is built the round has none: this gives null, and the
// round logs so and plays on. Once it exists, make it here with this scene
// as its delegate: WinLayer::create(score, level, stars).
#include "round/game_fight_scene.h"

qv::Node* GameFightScene::makeWinLayer(int /*score*/, int /*stars*/) {
    return nullptr;
}
