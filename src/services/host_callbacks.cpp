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
}  // namespace

void HostCallbacks::buyItemOk(const std::string& productId) {
    onFrameThread([productId] {
        qv::log("BUY OK:%s", productId.c_str());
        dispatch("checkpay", productId);
    });
}

void HostCallbacks::buyItemFail(const std::string& message) {
    onFrameThread([message] {
        qv::log("BUY F:%s", message.c_str());
        dispatch("checkpay", "pay_failed");
    });
}

void HostCallbacks::onVideoCompleteCallBack(const std::string& message) {
    onFrameThread([message] {
        qv::log("vedio OK:%s", message.c_str());
        UserData::getInstance()->setdeleteAdd5MovesTimes(0);
        dispatch("watchvedio");
    });
}

// The social-login reports touch no game state, and the log takes lines from any thread.
void HostCallbacks::nativeRequestCallback(const std::string& message) {
    qv::log("facebook OK:%s", message.c_str());
}

void HostCallbacks::loginSucessCallback() {
    qv::log("facebook OK");
}
