// The booster purchase confirmation of the round.
#include "round/confirm_buy_prop.h"
#include "round/game_fight_scene.h"
#include "ui/with_delegate.h"

qv::Node* GameFightScene::makeConfirmBuyProp(int propId) {
    return withDelegate(ConfirmBuyProp::createLayer(propId), this);
}
