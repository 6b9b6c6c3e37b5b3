// The pause dialog: the whole engine paused once it has come in (touches
// still reach it) and resumed by every way out before it goes, a close
// during the entry that never pauses, retry told with the engine running,
// home without a slide-out, the sound and music switches flipping the
// stored settings and their pictures at once while paused, the
// interstitial around the entry, and the native advertisement given back
// also when closed before it was open.
#include "round/pause_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "platform/audio/audio_engine.h"
#include "platform/runtime/director.h"
#include "services/sound_manager.h"
#include "services/user_data.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

qv::Director* engine() {
    return qv::Director::getInstance();
}

// Remembers whether the engine ran when the round was told.
struct EngineWhenTold : DialogAnswers {
    void onPauseLayerRetryCopy() override {
        told.push_back(engine()->isPaused() ? "retry, paused" : "retry");
    }
    void onPauseLayerHomeCopy() override { told.push_back(engine()->isPaused() ? "home, paused" : "home"); }
};

class PauseLayerTest : public DialogTest {
protected:
    // The dialog, open: in, and the engine paused.
    qv::RefPtr<PauseLayer> opened() {
        qv::RefPtr<PauseLayer> pause(show(PauseLayer::create(0)));
        pause->delegate = &engine_;
        advance(0.55);
        return pause;
    }
    EngineWhenTold engine_;
};

TEST_F(PauseLayerTest, OnceInItPausesTheEngineAndResumeRunsItAgainBeforeItGoes) {
    qv::RefPtr<PauseLayer> pause(show(PauseLayer::create(0)));
    EXPECT_THAT(host->calls(), ElementsAre("showPopAD(0,1)", "getIsShowNative"));
    advance(0.45);
    EXPECT_FALSE(engine()->isPaused());
    advance(0.1);
    EXPECT_TRUE(engine()->isPaused());
    EXPECT_TRUE(pause->isOpened);
    EXPECT_TRUE(host->wasCalled("showPopAD(1,1)"));
    // While paused nothing moves: not even the panel's own bounce.
    qv::Vec2 settled = pause->bg->getPosition();
    advance(1);
    EXPECT_EQ(pause->bg->getPosition(), settled);

    press("btn_resume");  // touches still arrive
    EXPECT_FALSE(engine()->isPaused());
    advance(0.25);
    EXPECT_EQ(pause->getParent(), nullptr);
    EXPECT_FALSE(engine()->isPaused());
}

TEST_F(PauseLayerTest, EveryWayOutRunsTheEngineAgain) {
    struct Case {
        const char* button;  // null: the back key
        std::vector<std::string> told;
        bool slidesOut;
    };
    for (const Case& c : {Case{"btn_close", {}, true}, Case{nullptr, {}, true},
                          Case{"btn_retry", {"retry"}, true}, Case{"btn_home", {"home"}, false}}) {
        SCOPED_TRACE(c.button ? c.button : "back key");
        engine_.told.clear();
        qv::RefPtr<PauseLayer> pause = opened();
        ASSERT_TRUE(engine()->isPaused());
        c.button ? press(c.button) : pressBack();
        EXPECT_FALSE(engine()->isPaused());
        EXPECT_EQ(engine_.told, c.told);
        advance(0.25);
        EXPECT_EQ(pause->getParent() == nullptr, c.slidesOut);
    }
}

TEST_F(PauseLayerTest, AClosePressedWhileItComesInNeverPausesTheEngine) {
    for (const char* button : {"btn_close", "btn_resume"}) {
        SCOPED_TRACE(button);
        qv::RefPtr<PauseLayer> pause(show(PauseLayer::create(0)));
        advance(0.1);
        press(button);
        advance(0.2);  // the slide-out's end is the first open/close step
        EXPECT_EQ(pause->getParent(), nullptr);
        advance(0.5);
        EXPECT_FALSE(engine()->isPaused());
        EXPECT_FALSE(pause->isOpened);
    }
}

TEST_F(PauseLayerTest, TheSwitchesFlipTheSettingsAndTheirPicturesAtOnceWhilePaused) {
    UserData* data = UserData::getInstance();
    SoundManager::getInstance()->playBackgroundMuisc("sounds/game_play.ogg", true);
    qv::RefPtr<PauseLayer> pause = opened();
    auto shows = [&](const char* picture) { return pause->findByName(picture)->isVisible(); };
    EXPECT_TRUE(shows("sound_on"));
    EXPECT_FALSE(shows("sound_off"));

    press("btn_sound");
    EXPECT_TRUE(data->getSoundIsOff());
    EXPECT_TRUE(shows("sound_off"));
    EXPECT_FALSE(shows("sound_on"));

    press("btn_music");
    EXPECT_TRUE(data->getMusicIsOff());
    EXPECT_TRUE(shows("music_off"));
    EXPECT_FALSE(qv::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    press("btn_music");
    EXPECT_FALSE(data->getMusicIsOff());
    EXPECT_TRUE(shows("music_on"));
    EXPECT_FALSE(shows("music_off"));
    EXPECT_TRUE(qv::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    EXPECT_TRUE(engine()->isPaused());
    EXPECT_THAT(engine_.told, IsEmpty());
}

TEST_F(PauseLayerTest, TheNativeAdvertisementGoesWithTheDialogAlsoBeforeItWasOpen) {
    host->showNative = true;
    for (double before : {0.1, 0.6}) {
        SCOPED_TRACE(before);
        qv::RefPtr<PauseLayer> pause(show(PauseLayer::create(0)));
        EXPECT_TRUE(pause->usesNativeLayout());
        advance(before);
        host->clear();
        press("btn_close");
        EXPECT_THAT(host->calls(), ElementsAre("getIsShowNative", "hideNativeAD", "ShowBannerAD"));
        advance(0.25);
    }
}

}  // namespace
