// The host reached over JNI: every call is a static method of the host
// activity class, looked up by the name and signature the Android host
// declares; a method the class lacks makes its call a no-op (queries give
// false or 0) with one log line. String arguments travel as new Java
// strings whose local references are released after the call, and an
// exception thrown by the host is cleared and logged. The game's native
// methods (buyItemOk, buyItemFail, onVideoCompleteCallBack) are registered
// on the activity class, and the social helper's two log-only natives on
// its class, so no exported symbol names depend on the class names.
//
// Create it on a thread whose class loader sees the host's classes (on
// Android, the thread that loaded the game library); it may then be used
// from any thread, which it attaches to the VM when needed.
// Depends on: jni.h (not libjvm: the VM is the host's), HostCallbacks.
#pragma once

#include <jni.h>

#include <array>
#include <memory>
#include <string>

#include "services/host.h"

class JniHost : public Host {
public:
    // Settings naming the host's classes ("a.b.C" or "a/b/C").
    static constexpr const char* kActivityClassSetting = "host.activityClass";
    static constexpr const char* kActivityClassDefault = "com/quorvale/game/AppActivity";
    static constexpr const char* kSocialHelperClassSetting = "host.socialHelperClass";
    static constexpr const char* kSocialHelperClassDefault = "com/quorvale/game/UserFacebookHelper";

    JniHost(JavaVM* vm, const std::string& activityClass, const std::string& socialHelperClass);
    // Class names from the settings store.
    static std::unique_ptr<JniHost> fromSettings(JavaVM* vm);
    ~JniHost() override;

    // Whether the activity class was found.
    bool isBound() const { return activity_ != nullptr; }

    void more() override;
    void rate() override;
    void showPopAD(int phase, int placement) override;
    void showBannerAD() override;
    void hideBanner() override;
    void startLevel(int level) override;
    void failLevel(int level) override;
    void finishLevel(int level) override;
    void buyItem(const std::string& productId) override;
    void showLeaderBoard() override;
    void commitLeaderBoard(int stars, int level) override;
    int getAppLevel() override;
    bool getIsShowNative() override;
    void hideNativeAD() override;
    void showNativeAD(int w, int h, int x, int y) override;
    bool isCanShowNewGame() override;
    void showNewGame() override;
    void showVideoAd() override;
    bool isCanShowVideoAd() override;
    void exitGame() override;

    // The host methods, by the index the calls use.
    enum Method {
        More,
        Rate,
        ShowPopAD,
        ShowBannerAD,
        HideBanner,
        StartLevel,
        FailLevel,
        FinishLevel,
        BuyItem,
        ShowLeaderBoard,
        CommitLeaderBoard,
        GetAppLevel,
        GetIsShowNative,
        HideNativeAD,
        ShowNativeAD,
        IsCanShowNewGame,
        ShowNewGame,
        ShowVideoAd,
        IsCanShowVideoAd,
        ExitGame,
        MethodCount
    };

private:
    JNIEnv* env() const;
    jclass bindClass(JNIEnv* env, const std::string& name, const char* role);
    void registerNatives(JNIEnv* env, const std::string& activityClass, const std::string& socialHelperClass);
    // The method, with the environment to call it in; null when either is missing.
    jmethodID prepare(Method m, JNIEnv*& env) const;
    // True (and cleared, logged) when the host threw.
    bool checkException(JNIEnv* env, Method m) const;
    template <class... Args>
    void callVoid(Method m, Args... args);
    bool callBool(Method m);

    JavaVM* vm_;
    jclass activity_ = nullptr;
    jclass socialHelper_ = nullptr;
    std::array<jmethodID, MethodCount> methods_{};
};
