#include "social/no_connect.h"

NoConnect* NoConnect::create() {
    return qv::createAutoreleased<NoConnect>();
}

bool NoConnect::init() {
    if (!BaseLayer::init()) return false;
    if (!initDialog(DialogStyle{kLayout})) return false;
    need<qv::Button>("btn_ok");
    need<qv::Button>("btn_close");
    return nodesFound();
}

void NoConnect::onButton(int tag, qv::Button*) {
    if (tag != kOkTag) return;
    removeBackdrop();
    onClose();
}

// Close (tag 7) has taken the dimming away already. The slide-out starts
// before the opener hears of it, so a dialog the opener opens in its place
// under the same key is not the one that goes.
void NoConnect::onClose() {
    RunMoveEndAction();
    if (delegate) delegate->onNoConnectBtnClick();
}
