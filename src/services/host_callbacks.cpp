#include "services/host_callbacks.h"

#include <functional>

#include "platform/base/log.h"
#include "platform/runtime/director.h"
#include "services/user_data.h"

namespace {
void onFrameThread(std::function<void()> report) {
    qv::Director* director = qv::Director::getInstance();
    if (director->isOnFrameThread()) {
        report();
    } else {
        director->performOnFrameThread(std::move(report));
    }
}

void dispatch(const char* event, const qv::Value& payload = qv::Value()) {
    qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, payload);
}

// A purchase is never lost: while no scene listens for its answer (the loading screen between two
// scenes, or a screen that sells nothing), the answer waits here and is tried again each frame, so
// the next scene that listens hears it, once.
void answerPurchase(const std::string& payload, bool waiting = false) {
    qv::Director* director = qv::Director::getInstance();
    if (director->getEventDispatcher()->hasCustomEventListeners(HostCallbacks::kPurchaseEvent)) {
        dispatch(HostCallbacks::kPurchaseEvent, payload);
        return;
    }
    if (!waiting) qv::log("purchase answer %s held until a scene listens", payload.c_str());
    director->performOnFrameThread([payload] { answerPurchase(payload, true); });
}
}  // namespace

void HostCallbacks::buyItemOk(const std::string& productId) {
    onFrameThread([productId] {
        qv::log("BUY OK:%s", productId.c_str());
        answerPurchase(productId);
    });
}

void HostCallbacks::buyItemFail(const std::string& message) {
    onFrameThread([message] {
        qv::log("BUY F:%s", message.c_str());
        answerPurchase(kPurchaseFailed);
    });
}

void HostCallbacks::onVideoCompleteCallBack(const std::string& message) {
    onFrameThread([message] {
        qv::log("vedio OK:%s", message.c_str());
        UserData::getInstance()->setdeleteAdd5MovesTimes(0);
        dispatch(kVideoEvent);
    });
}

// The social-login reports touch no game state, and the log takes lines from any thread.
void HostCallbacks::nativeRequestCallback(const std::string& message) {
    qv::log("facebook OK:%s", message.c_str());
}

void HostCallbacks::loginSucessCallback() {
    qv::log("facebook OK");
}
