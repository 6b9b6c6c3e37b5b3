// The win dialog of the round.
#include "round/game_fight_scene.h"
#include "round/win_layer.h"
#include "ui/with_delegate.h"

qv::Node* GameFightScene::makeWinLayer(int score, int stars) {
    return withDelegate(WinLayer::create(score, level, stars), this);
}
