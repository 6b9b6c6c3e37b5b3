#include "services/host_bridge.h"

#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/runtime/director.h"
#include "services/host.h"
#include "services/user_data.h"

namespace {
Host& host() {
    return *Host::current();
}

// Paying players are spared the advertising.
bool advertisingAllowed() {
    return UserData::getInstance()->getTotalSpendMoney() < 3.0f;
}

// Truncated towards zero; a rectangle that is not a number gives 0 rather than undefined behaviour.
int pixels(float canvasUnits, float scale) {
    float p = canvasUnits * scale;
    if (!std::isfinite(p)) return 0;
    constexpr float limit = static_cast<float>(std::numeric_limits<int>::max() / 2);
    return static_cast<int>(std::fmax(-limit, std::fmin(limit, p)));
}
}  // namespace

extern "C" {

void more() {
    host().more();
}
void rate() {
    host().rate();
}

void showPopAD(int phase, int placement) {
    if (advertisingAllowed()) host().showPopAD(phase, placement);
}

void ShowBannerAD() {
    if (advertisingAllowed()) host().showBannerAD();
}

void HideBannerAD() {
    host().hideBanner();
}
void startLevel(int level) {
    host().startLevel(level);
}
void failLevel(int level) {
    host().failLevel(level);
}
void finishLevel(int level) {
    host().finishLevel(level);
}

void buyItem(const char* productId) {
    const char* id = productId ? productId : "";
    UserData::getInstance()->setdeleteAdd5MovesTimes(0);
    qv::log("product id:%s", id);
    host().buyItem(id);
}

void showLeaderBoard() {
    host().showLeaderBoard();
}
void commitLeaderBoard(int stars, int level) {
    host().commitLeaderBoard(stars, level);
}
int getAppLevel() {
    return host().getAppLevel();
}

bool getIsShowNative() {
    return advertisingAllowed() && host().getIsShowNative();
}

void hideNativeAD() {
    host().hideNativeAD();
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
    host().showNativeAD(ww, hh, xx, yy);
}

bool isCanShowNewGame() {
    return host().isCanShowNewGame();
}
void showNewGame() {
    host().showNewGame();
}
void showVedioAD() {
    host().showVideoAd();
}

bool isCanShowVedioAd() {
    return advertisingAllowed() && host().isCanShowVideoAd();
}

void exitgame() {
    host().exitGame();
}
}
