#include "round/rate_layer.h"

#include "platform/base/log.h"
#include "services/host_bridge.h"
#include "services/user_data.h"

namespace {
constexpr int kLastLevelNeverAsking = 3;
constexpr int kWinsBetweenPrompts = 2, kWinsBetweenPromptsOnceRated = 9;
constexpr float kBackKeySeconds = 0.4f;
}  // namespace

bool RateLayer::countWin(int level) {
    UserData* data = UserData::getInstance();
    int wins = data->getRateTimes() + 1;
    data->setRateTimes(wins);
    if (level <= kLastLevelNeverAsking) return false;
    if (wins <= (data->getIsRate() ? kWinsBetweenPromptsOnceRated : kWinsBetweenPrompts)) return false;
    data->setRateTimes(0);
    return true;
}

RateLayer* RateLayer::create() {
    return qv::createAutoreleased<RateLayer>();
}

// The canvas is always as wide as the layouts are authored, so only their height is fitted.
bool RateLayer::init() {
    if (!BaseLayer::init()) return false;
    UserData::getInstance()->setRateTimes(0);
    if (!initDialog({kLayout, DialogStyle::kUiBackdrop, kBackdropTag, PanelEntry::Drop})) return false;
    needAll({"btn_rate", "btn_close"});
    if (!nodesFound()) return false;
    for (qv::Node* child : layout()->getChildren()) qv::log("fixUI nodeX = %d ", child->getTag());
    if (getIsShowNative()) hideNativeAD();
    return true;
}

void RateLayer::onButton(int tag, qv::Button*) {
    if (tag == kRateTag) rate();
}

// Its backdrop is its own child and goes with it.
void RateLayer::onBack() {
    slideOut(this, kBackKeySeconds, [this] { removeFromParent(); });
}
