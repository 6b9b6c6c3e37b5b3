/*
 * Passes the game's advertising requests to the host bridge, with a flag pairing each
 * interstitial's request with one show.
 */
#include "ui/advertising.h"

#include "services/host_bridge.h"
#include "services/user_data.h"

void Interstitial::request() {
    UserData::getInstance()->setPauseTimes(0);
    pending_ = true;
    showPopAD(0, placement_);
}

void Interstitial::show() {
    if (!pending_) return;
    // Cleared before the call, so a second show without a new request does nothing.
    pending_ = false;
    showPopAD(1, placement_);
}

void showNativeAdOver(const qv::Node* room) {
    const qv::Size& size = room->getContentSize();
    // Converting two opposite corners includes the node's scale in the width and height.
    qv::Vec2 corner = room->convertToWorldSpace(qv::Vec2());
    qv::Vec2 far = room->convertToWorldSpace(qv::Vec2(size.width, size.height));
    showNativeAD(far.x - corner.x, far.y - corner.y, corner.x, corner.y);
}

void giveScreenBackToBanner() {
    if (!getIsShowNative()) return;
    hideNativeAD();
    ShowBannerAD();
}
