/*
 * Plays the part of a store, advertiser and analytics service by logging, by answering later or by
 * reading a setting. Level and leaderboard events pass through record(), which builds one JSON
 * line and gives it to the appender or, in the browser, to the log. buyItem returns at once, and
 * its answer comes back through HostCallbacks after a delay in game time. The queries look their
 * setting up on each call, so this class caches none of them.
 */
#include "services/desktop_host.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/settings_store.h"
#include "services/game_time.h"
#include "services/host_callbacks.h"
#include "services/sandbox_video.h"

namespace {
qv::SettingsStore& settings() {
    return *qv::SettingsStore::getInstance();
}
}  // namespace

DesktopHost::DesktopHost(std::function<void()> endApplication) : endApplication_(std::move(endApplication)) {}

// The fields text must hold at least one finished JSON member, quotes included, because it is set
// between two commas as it stands. startLevel(7) passes "level":7 and gives
// {"event":"startLevel","level":7,"time":...}.
void DesktopHost::record(const std::string& event, const std::string& fields) {
    std::string line = "{\"event\":\"" + event + "\"," + fields +
                       ",\"time\":" + std::to_string(qv::Clock::nowSeconds()) + "}";
#ifdef __EMSCRIPTEN__
    // In the browser there is no folder a player could look in (and no thread to write it): the
    // lines go to the console.
    qv::log("analytics: %s", line.c_str());
#else
    analytics_.append(qv::FileUtils::getInstance()->getWritablePath() + kAnalyticsFile, std::move(line));
#endif
}

void DesktopHost::more() {
    qv::log("desktop host: the more-games page would open here");
}
void DesktopHost::rate() {
    qv::log("desktop host: the store's rating page would open here");
}

void DesktopHost::startLevel(int level) {
    record("startLevel", "\"level\":" + std::to_string(level));
}
void DesktopHost::failLevel(int level) {
    record("failLevel", "\"level\":" + std::to_string(level));
}
void DesktopHost::finishLevel(int level) {
    record("finishLevel", "\"level\":" + std::to_string(level));
}

void DesktopHost::buyItem(const std::string& productId) {
    // Read now and captured below, so changing the setting during the delay does not alter the
    // outcome of this purchase.
    bool fails = settings().getBool("host.sandboxPurchaseFails", false);
    qv::log("desktop host: sandbox purchase of %s, %s in %.1f s", productId.c_str(),
            fails ? "refused" : "confirmed", kPurchaseDelay);
    // The task owns a copy of the id, since the caller's string may be gone by then. It holds no
    // pointer to this host, so it still answers if another host is installed meanwhile.
    runAfterGameTime(kPurchaseDelay, [productId, fails] {
        if (fails) {
            HostCallbacks::buyItemFail("sandbox purchase refused: " + productId);
        } else {
            HostCallbacks::buyItemOk(productId);
        }
    });
}

void DesktopHost::showLeaderBoard() {
    qv::log("desktop host: the leaderboard page would open here");
}

void DesktopHost::commitLeaderBoard(int stars, int level) {
    qv::log("desktop host: leaderboard score of %d stars at level %d", stars, level);
    record("commitLeaderBoard", "\"stars\":" + std::to_string(stars) + ",\"level\":" + std::to_string(level));
}

int DesktopHost::getAppLevel() {
    return settings().getInt("host.appLevel", 20);
}

bool DesktopHost::getIsShowNative() {
    return settings().getBool("host.sandboxNative", false);
}

void DesktopHost::showNativeAD(int w, int h, int x, int y) {
    qv::log("desktop host: a native advertisement of %d x %d pixels would show at (%d, %d)", w, h, x, y);
}

bool DesktopHost::isCanShowNewGame() {
    return settings().getBool("host.sandboxPromotion", false);
}

void DesktopHost::showNewGame() {
    qv::log("desktop host: the promotion of another game would open here");
}

bool DesktopHost::isCanShowVideoAd() {
    return settings().getBool("host.sandboxVideo", true);
}

void DesktopHost::showVideoAd() {
    // Asked again here because the bridge's showVedioAD passes the request on without asking
    // first.
    if (!isCanShowVideoAd()) {
        qv::log("desktop host: no video to show (host.sandboxVideo is off)");
        return;
    }
    qv::log("desktop host: playing a sandbox video of %.0f s", kVideoLength);
    SandboxVideo::play(kVideoLength);
}

void DesktopHost::exitGame() {
    // Calling an empty std::function throws, and the host that Host::current() creates by itself
    // has no hook.
    if (endApplication_) {
        endApplication_();
    } else {
        qv::log("desktop host: exitgame, but no way to end the application was given");
    }
}
