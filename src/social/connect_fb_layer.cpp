/*
 * Builds the prompt from its layout and hands a press of connect to the delegate; other tags do
 * nothing here.
 */
#include "social/connect_fb_layer.h"

ConnectFbLayer* ConnectFbLayer::createLayer(int layerMode) {
    return qv::createAutoreleased<ConnectFbLayer>(layerMode);
}

bool ConnectFbLayer::init(int layerMode) {
    if (!BaseLayer::init()) return false;
    mode = layerMode;
    DialogStyle style{kLayout};
    style.entry = PanelEntry::QuickBounce;
    if (!initDialog(style)) return false;
    need<qv::Button>("btn_connect");
    need<qv::Button>("btn_close");
    return nodesFound();
}

void ConnectFbLayer::onButton(int tag, qv::Button*) {
    // The delegate may be null, and the press then has no effect.
    if (tag == kConnectTag && delegate) delegate->onConnectFbClick();
}
