/*
 * Offers a video through two buttons and reports the player's choice to the delegate.
 */
#include "store/watch_radio_layer.h"

#include "platform/base/log.h"

WatchRadioLayer* WatchRadioLayer::create() {
    return qv::createAutoreleased<WatchRadioLayer>();
}

bool WatchRadioLayer::init() {
    if (!BaseLayer::init()) return false;
    if (!initDialog({kLayout, DialogStyle::kUiBackdrop, kBackdropTag, PanelEntry::Drop, ""})) return false;
    need<qv::Button>("btn_watch", panel());
    need<qv::Button>("btn_close", panel());
    return nodesFound();
}

void WatchRadioLayer::onButton(int tag, qv::Button*) {
    if (tag == kWatchTag && delegate) delegate->onRadioLayerBuyBtnClick();
}

// Only reports the refusal; the slide-out is started elsewhere, as onBack does for itself.
void WatchRadioLayer::onClose() {
    if (delegate) delegate->onRadioLayerCloseBtnClick();
}

// Here the back key declines, as close does.
void WatchRadioLayer::onBack() {
    qv::log("buy layer");
    // The backdrop goes first, then the delegate hears, and the panel slides out last.
    removeBackdrop();
    onClose();
    RunMoveEndAction();
}
