/*
 * Sets up the offer on the popup base and routes its input: the buy button only notifies the
 * delegate, while the give-up button and the back key meet in giveUp.
 */
#include "round/buy_layer.h"

namespace {
constexpr float kDropSeconds = 0.25f;
}  // namespace

BuyLayer* BuyLayer::create() {
    return qv::createAutoreleased<BuyLayer>();
}

bool BuyLayer::init() {
    if (!BaseLayer::init()) return false;
    DialogStyle style{
        kLayout, DialogStyle::kImagesBackdrop, kBackdropTag, PanelEntry::Drop, "text_gems_num", kDropSeconds};
    if (!initDialog(style)) return false;
    winSize = visibleSize();
    gemsLabel = layout()->findByName("text_gems_num");  // the base has made sure of it
    needAll({"btn_play", "btn_giveup"});
    return nodesFound();
}

void BuyLayer::onButton(int tag, qv::Button*) {
    if (tag == kBuyTag && delegate) delegate->onBuyLayerBuyBtnClick(0);
    if (tag == kGiveUpTag) giveUp();
}

void BuyLayer::onBack() {
    removeBackdrop();
    giveUp();
}

// The delegate hears of the refusal before the slide-out starts; without a delegate the offer
// still closes.
void BuyLayer::giveUp() {
    if (delegate) delegate->onBuyLayerCloseBtnClick();
    RunMoveEndAction();
}
