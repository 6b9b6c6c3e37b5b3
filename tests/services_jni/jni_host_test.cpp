// The JNI host against a real JVM and Java stand-ins for the host's classes.
#include "services/jni_host.h"

#include <gtest/gtest.h>

#include <thread>

#include "java_vm.h"
#include "platform/io/settings_store.h"
#include "platform/runtime/director.h"
#include "services/host_bridge.h"
#include "services/user_data.h"
#include "support/test_support.h"

namespace {

using qv::test::javaEnv;
using qv::test::javaVm;
using qv::test::takeJavaOutput;

// The VM and the static state of its test classes outlive a single test, so SetUp clears the
// recorded calls, the answers and the VM's output before each one.
class JniHostTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, which could
        // not run without a VM.
        ASSERT_NE(javaVm(), nullptr) << "the JVM did not start";
        // One name is written with dots and the other with slashes; the host has to accept both
        // forms.
        install("qvtest.TestHost", "qvtest/SocialHelper");
        takeCalls();
        answer(0, false, false, false);
        // Comes after the Java calls above, so nothing printed while starting up or installing is
        // held against the test.
        takeJavaOutput();
        for (const char* name : {"checkpay", "watchvedio"}) {
            qv::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](qv::EventCustom* e) {
                    // A null payload turns into empty text, so a watched video is recorded as
                    // "watchvedio:".
                    heard.push_back(std::string(name).append(":").append(e->getUserData().asString()));
                });
        }
    }
    void TearDown() override {
        // The host is removed before the output is read, so misuse of JNI while it is being
        // destroyed is reported too.
        Host::install(nullptr);
        // CheckJNI reports every misuse of JNI (leaked references, unchecked exceptions, wrong types).
        std::string vmOutput = takeJavaOutput();
        EXPECT_EQ(vmOutput.find("WARNING"), std::string::npos) << vmOutput;
        EngineTest::TearDown();
    }

    // The returned pointer does not own the host and is good only until the next install.
    JniHost* install(const char* activity, const char* socialHelper) {
        auto jni = std::make_unique<JniHost>(javaVm(), activity, socialHelper);
        JniHost* raw = jni.get();
        Host::install(std::move(jni));
        return raw;
    }

    // Gives back a local reference, which the caller should delete or leave to an enclosing local
    // frame.
    jclass javaClass(const char* name) {
        jclass cls = javaEnv()->FindClass(name);
        EXPECT_NE(cls, nullptr) << name;
        return cls;
    }

    // Calls a static void method of a test class, with string and other arguments.
    template <class... Args>
    void callJava(const char* cls, const char* method, const char* signature, Args... args) {
        JNIEnv* env = javaEnv();
        jclass c = javaClass(cls);
        // The arguments travel as C varargs, with no conversion to the Java signature, so callers
        // must pass exact JNI types such as jint and jboolean.
        env->CallStaticVoidMethod(c, env->GetStaticMethodID(c, method, signature), args...);
        EXPECT_FALSE(env->ExceptionCheck());
        // Clears what the check above found, because most JNI calls are not allowed while an
        // exception is pending.
        env->ExceptionClear();
        env->DeleteLocalRef(c);
    }

    jstring javaString(const char* s) { return javaEnv()->NewStringUTF(s); }

    std::string takeCalls(const char* cls = "qvtest/TestHost") {
        JNIEnv* env = javaEnv();
        jclass c = javaClass(cls);
        auto calls = static_cast<jstring>(
            env->CallStaticObjectMethod(c, env->GetStaticMethodID(c, "takeCalls", "()Ljava/lang/String;")));
        if (env->ExceptionCheck() || !calls) {
            env->ExceptionClear();
            ADD_FAILURE() << "takeCalls failed on " << cls;
            return {};
        }
        const char* chars = env->GetStringUTFChars(calls, nullptr);
        // Copies the text before the release below, after which chars must not be read.
        std::string out(chars);
        env->ReleaseStringUTFChars(calls, chars);
        env->DeleteLocalRef(calls);
        env->DeleteLocalRef(c);
        return out;
    }

    void answer(int appLevel, bool nativeAds, bool promotion, bool video) {
        callJava("qvtest/TestHost", "answer", "(IZZZ)V", jint{appLevel}, jboolean{nativeAds},
                 jboolean{promotion}, jboolean{video});
    }

    std::vector<std::string> heard;
};

TEST_F(JniHostTest, EveryCallReachesItsHostMethodWithItsArguments) {
    qv::Director::getInstance()->setFrameSize(qv::Size(1080, 1920));  // 2.4 pixels per canvas unit
    more();
    rate();
    showPopAD(0, 99);
    ShowBannerAD();
    HideBannerAD();
    startLevel(7);
    failLevel(7);
    finishLevel(8);
    buyItem("com.quorvale.gems80");
    showLeaderBoard();
    commitLeaderBoard(21, 8);
    hideNativeAD();
    // At 2.4 pixels per unit, 450 becomes 1080, 305.15 becomes 732.36 and arrives as 732, 0 stays
    // 0 and 160 becomes 384.
    showNativeAD(450, 305.15f, 0, 160);
    showNewGame();
    showVedioAD();
    exitgame();
    // These are the Java side's own method names, so some differ from the C++ ones: HideBannerAD
    // arrives as hideBaner and showVedioAD as showVideoAd.
    EXPECT_EQ(takeCalls(),
              "More;Rate;showPopAD(0,99);ShowBannerAD;hideBaner;startLevel(7);failLevel(7);finishLevel(8);"
              "buyItem(com.quorvale.gems80);showLeaderBoard;commitLeaderBoard(21,8);hideNativeAD;"
              "showNativeAD(1080,732,0,384);showNewGame;showVideoAd;exitgame");
}

TEST_F(JniHostTest, QueriesAnswerWhatTheHostSays) {
    answer(17, true, true, true);
    EXPECT_EQ(getAppLevel(), 17);
    EXPECT_TRUE(getIsShowNative());
    EXPECT_TRUE(isCanShowNewGame());
    EXPECT_TRUE(isCanShowVedioAd());
    // The second round reverses the yes-or-no answers, so a host that remembered the first ones
    // would fail.
    answer(3, false, false, false);
    EXPECT_EQ(getAppLevel(), 3);
    EXPECT_FALSE(getIsShowNative());
    EXPECT_FALSE(isCanShowNewGame());
    EXPECT_FALSE(isCanShowVedioAd());
    EXPECT_EQ(takeCalls(),
              "getAppLevel;getIsShowNative;isCanShowNewGame;isCanShowVideoAd;"
              "getAppLevel;getIsShowNative;isCanShowNewGame;isCanShowVideoAd");
}

TEST_F(JniHostTest, AdvertisingStopsForPlayersWhoSpentThreeOrMore) {
    // Java would say yes to everything, so a false further down can only come from the spending
    // rule.
    answer(0, true, true, true);
    UserData::getInstance()->setTotalSpendMoney(2.99f);
    ShowBannerAD();
    EXPECT_TRUE(getIsShowNative());
    EXPECT_EQ(takeCalls(), "ShowBannerAD;getIsShowNative");

    // The limit is inclusive: 2.99 still gets advertising, exactly 3.0 does not.
    UserData::getInstance()->setTotalSpendMoney(3.0f);
    ShowBannerAD();
    showPopAD(0, 22);
    EXPECT_FALSE(getIsShowNative());
    EXPECT_FALSE(isCanShowVedioAd());
    EXPECT_TRUE(isCanShowNewGame());
    HideBannerAD();
    // The suppressed calls and queries never reach Java. The new-game promotion and hiding the
    // banner are not affected by spending.
    EXPECT_EQ(takeCalls(), "isCanShowNewGame;hideBaner");
}

TEST_F(JniHostTest, PurchaseRoundTripThroughTheHost) {
    UserData::getInstance()->setdeleteAdd5MovesTimes(2);
    buyItem("com.quorvale.gems135");
    // Reset by the request itself, before the store has given any answer.
    EXPECT_EQ(UserData::getInstance()->getdeleteAdd5MovesTimes(), 0);
    EXPECT_TRUE(logged("product id:com.quorvale.gems135"));
    EXPECT_EQ(takeCalls(), "buyItem(com.quorvale.gems135)");

    jstring id = javaString("com.quorvale.gems135");
    callJava("qvtest/TestHost", "reportPurchase", "(Ljava/lang/String;Z)V", id, jboolean{JNI_TRUE});
    // Reports the same id as failed; listeners get pay_failed and only the log names the product.
    callJava("qvtest/TestHost", "reportPurchase", "(Ljava/lang/String;Z)V", id, jboolean{JNI_FALSE});
    javaEnv()->DeleteLocalRef(id);
    EXPECT_EQ(heard, (std::vector<std::string>{"checkpay:com.quorvale.gems135", "checkpay:pay_failed"}));
    EXPECT_TRUE(logged("BUY OK:com.quorvale.gems135"));
    EXPECT_TRUE(logged("BUY F:com.quorvale.gems135"));
    EXPECT_EQ(UserData::getInstance()->getdeleteAdd5MovesTimes(), 0);  // the failed purchase still reset it
}

TEST_F(JniHostTest, WatchedVideoRewardsThePlayer) {
    UserData::getInstance()->setdeleteAdd5MovesTimes(3);
    callJava("qvtest/TestHost", "reportVideoWatched", "()V");
    EXPECT_EQ(heard, std::vector<std::string>{"watchvedio:"});
    EXPECT_EQ(UserData::getInstance()->getdeleteAdd5MovesTimes(), 0);
    EXPECT_TRUE(logged("vedio OK:rewarded"));
}

TEST_F(JniHostTest, ReportFromTheHostsUiThreadWaitsForTheFrameLoop) {
    jstring id = javaString("com.quorvale.gems25");
    callJava("qvtest/TestHost", "reportPurchaseFromUiThread", "(Ljava/lang/String;)V", id);
    javaEnv()->DeleteLocalRef(id);
    // Nothing is heard yet, because delivery is left to the next frame.
    EXPECT_TRUE(heard.empty());
    advance(1.0 / 60);
    EXPECT_EQ(heard, std::vector<std::string>{"checkpay:com.quorvale.gems25"});
}

TEST_F(JniHostTest, CallsFromAThreadTheVmHasNotSeenAttachIt) {
    // A fresh C++ thread has no JNI environment, so the call works only if the host attaches the
    // thread first.
    std::thread([] { ShowBannerAD(); }).join();
    EXPECT_EQ(takeCalls(), "ShowBannerAD");
}

TEST_F(JniHostTest, MethodsTheHostLacksDoNothing) {
    // Replaces the host from SetUp with a class that has only some of the methods, and names a
    // helper class that does not exist.
    install("qvtest/SparseHost", "qvtest/NoSuchHelper");
    EXPECT_TRUE(logged("'qvtest/SparseHost' has no static More()V, Rate()V"));
    EXPECT_TRUE(logged("getAppLevel()I"));
    EXPECT_TRUE(logged("declares no native buyItemOk(Ljava/lang/String;)V"));
    EXPECT_TRUE(logged("no social helper class 'qvtest/NoSuchHelper'"));
    answer(5, true, true, true);  // the full host's answers must not leak through
    ShowBannerAD();
    rate();
    buyItem("com.quorvale.gems25");
    // A query without a Java method falls back to 0 or false.
    EXPECT_EQ(getAppLevel(), 0);
    EXPECT_FALSE(getIsShowNative());
    EXPECT_FALSE(isCanShowVedioAd());
    more();
    // Rate and More leave no trace here. This class's list keeps the semicolon after its last
    // entry, unlike TestHost's.
    EXPECT_EQ(takeCalls("qvtest/SparseHost"), "ShowBannerAD;buyItem(com.quorvale.gems25);");
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JniHostTest, MissingHostClassMakesEveryCallANoOp) {
    JniHost* jni = install("com.example.Gone", "com.example.AlsoGone");
    // The host is still installed though it found no class, so the calls below go through it and
    // must end there.
    EXPECT_FALSE(jni->isBound());
    EXPECT_TRUE(logged("no host activity class 'com/example/Gone'"));
    answer(5, true, true, true);
    ShowBannerAD();
    buyItem("com.quorvale.gems25");
    showNativeAD(1, 2, 3, 4);
    EXPECT_EQ(getAppLevel(), 0);
    EXPECT_FALSE(getIsShowNative());
    EXPECT_FALSE(isCanShowNewGame());
    EXPECT_FALSE(isCanShowVedioAd());
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JniHostTest, HostExceptionIsClearedAndLogged) {
    // Arms the Java side so that its next More throws; the call is still recorded before that, as
    // the list at the end shows.
    callJava("qvtest/TestHost", "failNextMore", "()V");
    more();
    EXPECT_TRUE(logged("host: More threw; ignored"));
    // Shows that the exception did not stay pending, which would have spoiled the next call into
    // Java.
    rate();
    EXPECT_EQ(takeCalls(), "More;Rate");
}

TEST_F(JniHostTest, StringArgumentsDoNotPileUpLocalReferences) {
    // CheckJNI warns once a thread holds more local references than it
    // planned for; show that it would, then that buying never makes it.
    JNIEnv* env = javaEnv();
    // Plans for 16 local references, which the 64 strings exceed on purpose. Popping the frame
    // frees them again.
    env->PushLocalFrame(16);
    for (int i = 0; i < 64; ++i) env->NewStringUTF("leaked");
    jclass probe = env->FindClass("qvtest/TestHost");
    env->PopLocalFrame(nullptr);
    (void)probe;
    // Reading the output also removes the provoked warning, so neither the check below nor the one
    // in TearDown trips over it.
    ASSERT_NE(takeJavaOutput().find("local refs"), std::string::npos)
        << "CheckJNI does not count local references";

    env->PushLocalFrame(16);
    // Were each purchase to leave one reference behind, 200 of them would go far past the 16
    // planned for.
    for (int i = 0; i < 200; ++i) buyItem("com.quorvale.gems25");
    jclass again = env->FindClass("qvtest/TestHost");
    env->PopLocalFrame(nullptr);
    (void)again;
    EXPECT_EQ(takeJavaOutput().find("local refs"), std::string::npos);
    takeCalls();
}

TEST_F(JniHostTest, SocialHelperReportsOnlyLog) {
    jstring response = javaString("{\"id\":\"42\"}");
    callJava("qvtest/SocialHelper", "reportLogin", "(Ljava/lang/String;)V", response);
    javaEnv()->DeleteLocalRef(response);
    EXPECT_TRUE(logged("facebook OK"));
    EXPECT_TRUE(logged("facebook OK:{\"id\":\"42\"}"));
    EXPECT_TRUE(heard.empty());
}

TEST_F(JniHostTest, HostClassNamesAreSettings) {
    // With nothing set, the default class names apply; the test class path lacks that activity, so
    // the host stays unbound.
    auto defaults = JniHost::fromSettings(javaVm());
    EXPECT_FALSE(defaults->isBound());
    EXPECT_TRUE(logged("no host activity class 'com/quorvale/game/AppActivity'"));

    qv::SettingsStore::getInstance()->setString(JniHost::kActivityClassSetting, "qvtest.TestHost");
    qv::SettingsStore::getInstance()->setString(JniHost::kSocialHelperClassSetting, "qvtest.SocialHelper");
    auto configured = JniHost::fromSettings(javaVm());
    EXPECT_TRUE(configured->isBound());
    // Called on the object directly, because this host was never installed and the free functions
    // would still use the one from SetUp.
    configured->startLevel(4);
    EXPECT_EQ(takeCalls(), "startLevel(4)");
}

TEST_F(JniHostTest, ProductIdsThatAreNotPlainTextAreRefused) {
    // The bytes ff and fe never occur in UTF-8, and JNI strings must be built from its modified
    // form, so the id is turned away before any Java call.
    buyItem("com.quorvale.gems\xff\xfe");
    EXPECT_TRUE(logged("refused to buy"));
    EXPECT_EQ(takeCalls(), "");
}

}  // namespace
