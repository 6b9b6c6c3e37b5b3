// The host the game has when it runs on the desktop: a sandbox of the
// Android host, so that every path of the game can be played.
// - Store: a purchase is confirmed (buyItemOk) after kPurchaseDelay seconds
//   of game time, or refused (buyItemFail) when "host.sandboxPurchaseFails"
//   is set.
// - Rewarded videos: one is always ready unless "host.sandboxVideo" is set
//   false; it plays as a full-screen stand-in (SandboxVideo) and is
//   "watched" in kVideoLength seconds of game time.
// - Analytics: level starts, ends and failures and leaderboard scores are
//   appended as one JSON line each to "analytics.jsonl" in the writable
//   folder, off the frame-loop thread (in the browser: to the console).
// - Leaderboard, rating, more-games and promotion pages are log lines.
// - Other advertising is off. "host.sandboxNative" says native
//   advertisements may be shown, so the dialogs keep room for one, where the
//   sandbox draws nothing (it logs the rectangle). "host.sandboxPromotion"
//   offers the promotion of another game.
// - getAppLevel is "host.appLevel" (default 20, so the effects show).
// - exitgame ends the application through the hook the desktop program
//   gives; without one it only says so.
// The delays run in game time (Director::getTotalTime, which keeps going
// while the game is paused) on the frame-loop thread, so nothing blocks
// and tests stay exact. Settings are read from the settings store.
#pragma once

#include <functional>

#include "services/host.h"
#include "services/line_appender.h"

class DesktopHost : public Host {
public:
    static constexpr double kPurchaseDelay = 1.5;
    static constexpr double kVideoLength = 3.0;
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    explicit DesktopHost(std::function<void()> endApplication = {});

    // Blocks until the analytics lines given so far are in their file.
    void waitForAnalytics() { analytics_.waitUntilWritten(); }

    void more() override;
    void rate() override;
    void showPopAD(int, int) override {}
    void showBannerAD() override {}
    void hideBanner() override {}
    void startLevel(int level) override;
    void failLevel(int level) override;
    void finishLevel(int level) override;
    void buyItem(const std::string& productId) override;
    void showLeaderBoard() override;
    void commitLeaderBoard(int stars, int level) override;
    int getAppLevel() override;
    bool getIsShowNative() override;
    void hideNativeAD() override {}
    void showNativeAD(int w, int h, int x, int y) override;
    bool isCanShowNewGame() override;
    void showNewGame() override;
    void showVideoAd() override;
    bool isCanShowVideoAd() override;
    void exitGame() override;

private:
    void record(const std::string& event, const std::string& fields);

    std::function<void()> endApplication_;
    LineAppender analytics_;
};
