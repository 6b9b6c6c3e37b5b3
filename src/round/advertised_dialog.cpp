/*
 * Brackets the setup of a dialog: initAdvertised picks the layout and builds on it, and
 * finishAdvertised comes last, once the dialog's own nodes have been looked up.
 */
#include "round/advertised_dialog.h"

#include "services/host_bridge.h"

bool AdvertisedDialog::initAdvertised(DialogStyle style, const std::string& nativeLayout, int placement,
                                      bool keepPlain) {
    interstitial_ = Interstitial(placement);
    interstitial_.request();
    bool native = !keepPlain && getIsShowNative();
    if (native) style.layout = nativeLayout;
    if (!initDialog(style)) return false;
    // Left null on a plain layout, which makes finishAdvertised skip the native advertisement.
    if (native) nativeRoom_ = need("native_panel");
    return true;
}

bool AdvertisedDialog::finishAdvertised() {
    if (!nodesFound()) return false;
    if (nativeRoom_) showNativeAdOver(nativeRoom_);
    return true;
}
