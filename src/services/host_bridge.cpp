/*
 * Forwards the game's plain C calls to whichever host is installed, writing each forwarded call to
 * the trace when one is open. Commands go through host(), which traces first and then returns the
 * host to call; queries go through answered(), which traces afterwards because the answer is part
 * of the record. The host is looked up anew for each call, so a newly installed one takes effect
 * at once.
 */
#include "services/host_bridge.h"

#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/runtime/director.h"
#include "services/host.h"
#include "services/trace.h"
#include "services/user_data.h"

namespace {
// The installed host, for a call named `call` with these arguments: every call that reaches the
// host is traced under the bridge function's name.
template <typename... Args>
Host& host(const char* call, Args... args) {
    // Tested first so that the argument values are built only while a trace is open.
    if (Trace::isOpen()) Trace::hostCall(call, {qv::Value(args)...});
    return *Host::current();
}

// A query's answer, traced with the call.
template <typename Answer>
Answer answered(const char* call, Answer answer) {
    if (Trace::isOpen()) Trace::hostCall(call, {}, answer);
    return answer;
}

// Paying players are spared the advertising.
bool advertisingAllowed() {
    // A total of 2.99 still allows advertising; exactly 3.0 stops it.
    return UserData::getInstance()->getTotalSpendMoney() < 3.0f;
}

// Truncated towards zero; a rectangle that is not a number gives 0 rather than undefined behaviour.
int pixels(float canvasUnits, float scale) {
    // With a frame 1080 wide and a visible width of 720 the scale is 1.5, so 101 canvas units make
    // 151.5 and give 151.
    float p = canvasUnits * scale;
    // A visible size of zero makes the scale infinite or not a number, which ends here as 0.
    if (!std::isfinite(p)) return 0;
    // Converting a float beyond the range of int is undefined. Half the maximum rounds to 2^30 as
    // a float, which fits, whereas the full maximum would round up to 2^31, which does not.
    constexpr float limit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::fmax(-limit, std::fmin(limit, p)));
}
}  // namespace

extern "C" {

void more() {
    host("more").more();
}
void rate() {
    host("rate").rate();
}

void showPopAD(int phase, int placement) {
    if (advertisingAllowed()) host("showPopAD", phase, placement).showPopAD(phase, placement);
}

void ShowBannerAD() {
    if (advertisingAllowed()) host("ShowBannerAD").showBannerAD();
}

void HideBannerAD() {
    // Not gated, so a banner shown before the player's spending reached the limit can still be
    // taken down.
    host("HideBannerAD").hideBanner();
}
void startLevel(int level) {
    host("startLevel", level).startLevel(level);
}
void failLevel(int level) {
    host("failLevel", level).failLevel(level);
}
void finishLevel(int level) {
    host("finishLevel", level).finishLevel(level);
}

void buyItem(const char* productId) {
    // The host takes a std::string, which cannot be built from a null pointer, so null becomes an
    // empty id.
    const char* id = productId ? productId : "";
    UserData::getInstance()->setdeleteAdd5MovesTimes(0);
    qv::log("product id:%s", id);
    host("buyItem", id).buyItem(id);
}

void showLeaderBoard() {
    host("showLeaderBoard").showLeaderBoard();
}
void commitLeaderBoard(int stars, int level) {
    host("commitLeaderBoard", stars, level).commitLeaderBoard(stars, level);
}
int getAppLevel() {
    return answered("getAppLevel", Host::current()->getAppLevel());
}

bool getIsShowNative() {
    // The gate comes first: for a paying player the host is neither asked nor traced.
    return advertisingAllowed() && answered("getIsShowNative", Host::current()->getIsShowNative());
}

void hideNativeAD() {
    host("hideNativeAD").hideNativeAD();
}

void showNativeAD(float w, float h, float x, float y) {
    qv::Director* director = qv::Director::getInstance();
    qv::Size frame = director->getFrameSize();
    qv::Size visible = director->getVisibleSize();
    float sx = frame.width / visible.width;
    float sy = frame.height / visible.height;
    qv::log("sx:%f  sx:%f", sx, sy);
    int ww = pixels(w, sx);
    int hh = pixels(h, sy);
    int xx = pixels(x, sx);
    int yy = pixels(y, sy);
    qv::log("xx:%d  yy:%d  ww:%d  hh:%d", xx, yy, ww, hh);
    // The trace keeps the caller's canvas units, while the host receives the scaled pixels.
    host("showNativeAD", w, h, x, y).showNativeAD(ww, hh, xx, yy);
}

bool isCanShowNewGame() {
    return answered("isCanShowNewGame", Host::current()->isCanShowNewGame());
}
void showNewGame() {
    host("showNewGame").showNewGame();
}
void showVedioAD() {
    host("showVedioAD").showVideoAd();
}

bool isCanShowVedioAd() {
    return advertisingAllowed() && answered("isCanShowVedioAd", Host::current()->isCanShowVideoAd());
}

void exitgame() {
    host("exitgame").exitGame();
}
}
