// What the dialogs that end or pause a round share: they carry the host's
// advertising. Each asks for an interstitial as it starts to open and has it
// shown once its panel is in; where the host has a native advertisement to
// show, the dialog uses the variant of its layout that keeps room for it
// ("native_panel" under the layout's root) and the host draws it there; a
// button or the back key gives the screen back to the banner first. The
// native advertisement goes up only once the dialog is whole, so a layout
// that lacks a node leaves none behind. Depends on the dialog base and the
// advertising helpers.
#pragma once

#include <string>

#include "ui/advertising.h"
#include "ui/popup_layer.h"

class AdvertisedDialog : public PopupLayer {
public:
    // An interstitial was asked for and is not shown yet.
    bool popAdPending() const { return interstitial_.pending(); }
    // The layout with room for a native advertisement is in use.
    bool usesNativeLayout() const { return nativeRoom_ != nullptr; }

protected:
    // Asks for the interstitial of `placement`, then builds the dialog on
    // `style`, its layout swapped for `nativeLayout` when the host has a
    // native advertisement and the dialog is not to be kept plain.
    bool initAdvertised(DialogStyle style, const std::string& nativeLayout, int placement,
                        bool keepPlain = false);
    // The last step of initialisation: false when a node was missing;
    // otherwise the native advertisement goes up over its room, if the dialog has one.
    bool finishAdvertised();

    // The panel is in: the interstitial asked for is shown.
    void showInterstitial() { interstitial_.show(); }

private:
    Interstitial interstitial_{0};
    qv::Node* nativeRoom_ = nullptr;
};
