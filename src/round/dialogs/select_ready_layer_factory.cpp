// The level-start dialog, opened over the round for another try or the
// next level, and closed when another dialog takes its place. The
// no-connection notice shares its key, so what is found under it may be
// that notice (or nothing): only a level-start dialog is closed here.
#include "round/game_fight_scene.h"
#include "round/select_ready_layer.h"
#include "ui/with_delegate.h"

qv::Node* GameFightScene::makeSelectReadyLayer() {
    return withDelegate(SelectReadyLayer::createLayer(level), this);
}

// Its own close, which also clears the booster choice.
void GameFightScene::closeSelectReadyLayer(qv::Node* dialog) {
    if (auto* levelStart = dynamic_cast<SelectReadyLayer*>(dialog)) levelStart->onMoveEndAction();
}
