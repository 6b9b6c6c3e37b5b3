// The host application behind the game: its store, advertising, analytics,
// leaderboard, rating page, promotion of other games and quitting. One
// implementation per place the game runs: the JNI host (an Android host
// activity, or a JVM on the desktop), the desktop sandbox host, and a
// recording fake for tests. The game never calls a host directly: it calls
// the plain functions of host_bridge.h, which apply the game's own rules
// (the advertising gate, the scaling of rectangles) first. What the host
// reports back arrives through HostCallbacks (host_callbacks.h).
#pragma once

#include <memory>
#include <string>

class Host {
public:
    virtual ~Host() = default;

    // The installed host; a desktop sandbox host until another is installed.
    static Host* current();
    // Replaces the installed host (null puts the desktop sandbox back).
    static void install(std::unique_ptr<Host> host);

    virtual void more() = 0;
    virtual void rate() = 0;
    virtual void showPopAD(int phase, int placement) = 0;
    virtual void showBannerAD() = 0;
    virtual void hideBanner() = 0;
    virtual void startLevel(int level) = 0;
    virtual void failLevel(int level) = 0;
    virtual void finishLevel(int level) = 0;
    // The host answers later through HostCallbacks::buyItemOk or buyItemFail.
    virtual void buyItem(const std::string& productId) = 0;
    virtual void showLeaderBoard() = 0;
    virtual void commitLeaderBoard(int stars, int level) = 0;
    virtual int getAppLevel() = 0;
    virtual bool getIsShowNative() = 0;
    virtual void hideNativeAD() = 0;
    // A rectangle in screen pixels.
    virtual void showNativeAD(int w, int h, int x, int y) = 0;
    virtual bool isCanShowNewGame() = 0;
    virtual void showNewGame() = 0;
    // The host answers through HostCallbacks::onVideoCompleteCallBack once watched.
    virtual void showVideoAd() = 0;
    virtual bool isCanShowVideoAd() = 0;
    virtual void exitGame() = 0;
};
