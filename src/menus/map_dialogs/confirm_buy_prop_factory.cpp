// The purchase of three of one booster for gems, opened in place of the
// level-start dialog, with the map as its delegate.
#include "menus/map_scene.h"
#include "round/confirm_buy_prop.h"
#include "ui/with_delegate.h"

qv::Node* MapScene::makeConfirmBuyProp(int propId) {
    return withDelegate(ConfirmBuyProp::createLayer(propId), this);
}
