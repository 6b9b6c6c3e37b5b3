#include "social/fb_reward_layer.h"

#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "services/user_data.h"

FbRewardLayer* FbRewardLayer::createLayer(int layerMode) {
    return qv::createAutoreleased<FbRewardLayer>(layerMode);
}

bool FbRewardLayer::init(int layerMode) {
    if (!BaseLayer::init()) return false;
    mode = layerMode;
    DialogStyle style{kLayout};
    style.entry = PanelEntry::QuickBounce;
    if (!initDialog(style)) return false;
    need<qv::Button>("btn_get");
    return nodesFound();
}

// The dimming stays until the dialog has slid out with it. A second touch
// finds the dialog closing and does nothing, so the gems come once.
void FbRewardLayer::onButton(int tag, qv::Button*) {
    if (tag != kGetTag) return;
    UserData* data = UserData::getInstance();
    data->setUserGoals(data->getUserGoals() + kRewardGems);
    qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kGemsChangedEvent);
    if (delegate) delegate->onFbRewardLayerClick();
    RunMoveEndAction();
}
