// The pause dialog of the round.
#include "round/game_fight_scene.h"
#include "round/pause_layer.h"
#include "ui/with_delegate.h"

qv::Node* GameFightScene::makePauseLayer() {
    return withDelegate(PauseLayer::create(0), this);
}
