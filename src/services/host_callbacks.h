// What the host application reports back to the game, under the names of
// the host's native methods. A finished purchase becomes the application
// event "checkpay" (payload: the product id, or "pay_failed"); a watched
// video clears the declined-offer count and becomes "watchvedio". The two
// social-login reports only write log lines.
//
// A purchase answer that comes while no scene listens for "checkpay" (the
// loading screen between two scenes) is held and handed, once, to the next
// scene that listens; it is never dropped.
//
// Any thread may report: the listeners are scenes, which live on the
// frame-loop thread, so a report from elsewhere (Android hosts often call
// from their UI thread) is handed to the frame-loop thread and dispatched
// at the start of its next frame; on the frame-loop thread it is
// dispatched at once. Depends on: the director, UserData.
#pragma once

#include <string>

class HostCallbacks {
public:
    static constexpr const char* kPurchaseEvent = "checkpay";
    static constexpr const char* kPurchaseFailed = "pay_failed";
    static constexpr const char* kVideoEvent = "watchvedio";

    static void buyItemOk(const std::string& productId);
    static void buyItemFail(const std::string& message);
    static void onVideoCompleteCallBack(const std::string& message);
    static void nativeRequestCallback(const std::string& message);
    static void loginSucessCallback();
};
