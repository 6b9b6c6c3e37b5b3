// The lose dialog of the round.
#include "round/game_fight_scene.h"
#include "round/lose_layer.h"
#include "ui/with_delegate.h"

qv::Node* GameFightScene::makeLoseLayer(int score) {
    return withDelegate(LoseLayer::create(score, level), this);
}
