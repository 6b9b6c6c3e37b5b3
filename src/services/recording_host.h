// A host for tests of the game's scenes: records every call, in order, as
// the host method's name with its arguments ("ShowBannerAD",
// "showPopAD(0,22)", "buyItem(com.quorvale.gems80)"), and answers the
// queries with what the test set. It never reports back by itself: a test
// plays the host's part with HostCallbacks.
#pragma once

#include <string>
#include <vector>

#include "services/host.h"

class RecordingHost : public Host {
public:
    int appLevel = 20;
    bool showNative = false;
    bool canShowNewGame = false;
    bool canShowVideoAd = false;

    const std::vector<std::string>& calls() const { return calls_; }
    bool wasCalled(const std::string& call) const;
    void clear() { calls_.clear(); }

    void more() override { record("More"); }
    void rate() override { record("Rate"); }
    void showPopAD(int phase, int placement) override;
    void showBannerAD() override { record("ShowBannerAD"); }
    void hideBanner() override { record("hideBaner"); }
    void startLevel(int level) override;
    void failLevel(int level) override;
    void finishLevel(int level) override;
    void buyItem(const std::string& productId) override { record("buyItem(" + productId + ")"); }
    void showLeaderBoard() override { record("showLeaderBoard"); }
    void commitLeaderBoard(int stars, int level) override;
    int getAppLevel() override;
    bool getIsShowNative() override;
    void hideNativeAD() override { record("hideNativeAD"); }
    void showNativeAD(int w, int h, int x, int y) override;
    bool isCanShowNewGame() override;
    void showNewGame() override { record("showNewGame"); }
    void showVideoAd() override { record("showVideoAd"); }
    bool isCanShowVideoAd() override;
    void exitGame() override { record("exitgame"); }

private:
    void record(std::string call) { calls_.push_back(std::move(call)); }

    std::vector<std::string> calls_;
};
