// The prompt to connect to the social network, which the level map offers a
// player who is not logged in and has not logged in today: connect tells
// the opener and leaves the prompt open (the opener's login handler closes
// it when the answer comes); close and the back key slide it out, telling
// nobody. Depends on the dialog base.
#pragma once

#include "social/connect_fb_layer_delegate.h"
#include "ui/popup_layer.h"

class ConnectFbLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_connect_facebook.csb";
    static constexpr int kConnectTag = 9;

    // The mode is kept and not used. Null when the layout lacks a node the prompt needs.
    static ConnectFbLayer* createLayer(int mode);
    using PopupLayer::init;
    bool init(int mode);

    ConnectFbLayerDelegate* delegate = nullptr;
    int mode = 0;

protected:
    void onButton(int tag, qv::Button* button) override;
};
