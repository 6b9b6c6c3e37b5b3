// The out-of-moves offer of five moves for gems.
#include "round/buy_layer.h"
#include "round/game_fight_scene.h"
#include "ui/with_delegate.h"

qv::Node* GameFightScene::makeBuyLayer() {
    return withDelegate(BuyLayer::create(), this);
}
