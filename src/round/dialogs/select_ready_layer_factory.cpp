// The level-start dialog, opened over the round for another try or the
// next level, and closed when another dialog takes its place.
// Until that dialog is built the round has none: this gives null, and the
// round logs so and plays on. Once it exists, make it here with this scene
// as its delegate: SelectReadyLayer::createLayer(level); and close it with
// its own onMoveEndAction(), which also clears the booster choice. The
// no-connection notice shares its key, so what is found under it may be
// that notice (or nothing): check the class before closing.
#include "round/game_fight_scene.h"

qv::Node* GameFightScene::makeSelectReadyLayer() {
    return nullptr;
}

void GameFightScene::closeSelectReadyLayer(qv::Node* /*dialog*/) {}
