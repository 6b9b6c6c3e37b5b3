// The notice that the social network could not be reached, shown when a
// login fails. Its two buttons, ok and close, do the same: the dimming goes,
// the notice slides out, and the opener is told; the back key slides it out
// telling nobody. Depends on the dialog base.
#pragma once

#include "social/no_connect_delegate.h"
#include "ui/popup_layer.h"

class NoConnect : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_nowifi.csb";
    static constexpr int kOkTag = 1365;

    // Null when the layout lacks a node the notice needs.
    static NoConnect* create();
    bool init() override;

    NoConnectDelegate* delegate = nullptr;

protected:
    void onButton(int tag, qv::Button* button) override;
    void onClose() override;
};
