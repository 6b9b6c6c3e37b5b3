/*
 * Checks how playback requests and the player's music and sound switches become calls on the audio
 * engine. The fixture installs a silent engine that records what it is told, and the tests compare
 * the recorded list, order included, with the expected one. The switches live in the user data, so
 * changing one has no effect on the engine until the sound manager is next called. The last test
 * installs a mock instead, to check the numeric arguments of an effect.
 */
#include "services/sound_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/silent_audio.h"
#include "services/user_data.h"
#include "support/test_support.h"

namespace {

using Call = qv::SilentAudioEngine::Call;

class SoundManagerTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto silent = std::make_unique<qv::SilentAudioEngine>();
        // The raw pointer is taken before ownership moves to the engine slot, and it must not be
        // used once another engine is installed.
        audio = silent.get();
        qv::AudioEngine::setInstance(std::move(silent));
    }
    void TearDown() override {
        qv::AudioEngine::setInstance(nullptr);
        EngineTest::TearDown();
    }
    // Returns what was recorded since the previous call and empties the record, so a bare calls()
    // discards the steps a test does not want to compare.
    std::vector<Call> calls() {
        auto c = audio->calls();
        audio->clear();
        return c;
    }

    qv::SilentAudioEngine* audio = nullptr;
    SoundManager& sound = *SoundManager::getInstance();
    UserData& data = *UserData::getInstance();
};

TEST_F(SoundManagerTest, MusicStartedWhileSwitchedOffPausesAtOnceAndResumesWhenSwitchedOn) {
    data.setMusicOff(true);
    sound.playBackgroundMuisc("sounds/game_menu.ogg", true);
    // The track is started and then paused, not skipped, so the engine already holds it when the
    // switch comes back on.
    EXPECT_EQ(calls(), (std::vector<Call>{{"playMusic", "sounds/game_menu.ogg", true}, {"pauseMusic"}}));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    data.setMusicOff(false);
    sound.updateBackgroundMusickType();
    EXPECT_EQ(calls(), (std::vector<Call>{{"resumeMusic"}}));  // the same track, from where it paused
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->currentMusic(), "sounds/game_menu.ogg");
}

TEST_F(SoundManagerTest, MusicSwitchPausesAndResumesTheSameTrack) {
    sound.playBackgroundMuisc("sounds/game_play.ogg", true);
    calls();
    data.setMusicOff(true);
    sound.updateBackgroundMusickType();
    sound.updateBackgroundMusickType();  // already paused: nothing more
    data.setMusicOff(false);
    sound.updateBackgroundMusickType();
    sound.updateBackgroundMusickType();  // already playing: nothing more
    // Four updates give two engine calls, because an update that finds the music already in the
    // wanted state sends nothing.
    EXPECT_EQ(calls(), (std::vector<Call>{{"pauseMusic"}, {"resumeMusic"}}));
    EXPECT_EQ(audio->currentMusic(), "sounds/game_play.ogg");
}

TEST_F(SoundManagerTest, SoundSwitchIsReadAtEveryEffect) {
    sound.playEffect("sounds/btn_click.ogg", false);
    // Only the flag changes here; the pauseEffects in the expected list comes from the playEffect
    // that follows.
    data.setSoundOff(true);
    sound.playEffect("sounds/btn_click.ogg", false);  // silenced, and what still sounds is paused
    data.setSoundOff(false);
    // Playing with the switch on again sends no resumeEffects first; the new effect simply plays.
    sound.playEffect("sounds/go.ogg", true);
    EXPECT_EQ(calls(), (std::vector<Call>{{"playEffect", "sounds/btn_click.ogg", false},
                                          {"pauseEffects"},
                                          {"playEffect", "sounds/go.ogg", true}}));
}

TEST_F(SoundManagerTest, EffectSwitchPausesOrResumesEveryEffect) {
    data.setSoundOff(true);
    sound.updateEffectType();
    data.setSoundOff(false);
    sound.updateEffectType();
    // Despite its name this pauses the effects, which is why the expected list holds a second
    // pauseEffects and resumeEffects pair.
    sound.stopEffect();
    sound.resumeEffect();
    EXPECT_EQ(calls(),
              (std::vector<Call>{{"pauseEffects"}, {"resumeEffects"}, {"pauseEffects"}, {"resumeEffects"}}));
}

TEST_F(SoundManagerTest, StoppingMusicOnlyPausesIt) {
    sound.playBackgroundMuisc("sounds/game_menu.ogg", true);
    sound.stopBackgroundMusick();
    sound.resumeBackgroundMusic();
    // No stop call is expected: the engine keeps the track, which lets the resume carry on with
    // it.
    EXPECT_EQ(calls(), (std::vector<Call>{
                           {"playMusic", "sounds/game_menu.ogg", true}, {"pauseMusic"}, {"resumeMusic"}}));
}

TEST_F(SoundManagerTest, BackgroundAndBackFollowsTheSwitches) {
    sound.playBackgroundMuisc("sounds/game_menu.ogg", true);
    calls();
    sound.enterBackground();
    EXPECT_EQ(calls(), (std::vector<Call>{{"pauseMusic"}, {"pauseEffects"}}));
    sound.enterForeground();
    EXPECT_EQ(calls(), (std::vector<Call>{{"resumeMusic"}, {"resumeEffects"}}));

    data.setMusicOff(true);
    data.setSoundOff(true);
    sound.updateBackgroundMusickType();
    // Drops the pause caused by the update, leaving only the trip to the background and back to
    // compare.
    calls();
    sound.enterBackground();
    sound.enterForeground();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // With both switches off, coming back must resume neither music nor effects, so the list holds
    // pauses only.
    EXPECT_EQ(calls(), (std::vector<Call>{{"pauseMusic"}, {"pauseEffects"}, {"pauseEffects"}}));
}

TEST_F(SoundManagerTest, PreloadsEveryGameSoundInOrder) {
    sound.preloadGameSounds();
    std::vector<Call> all = calls();
    // Two music tracks and 34 effects make 36. The ASSERT also protects the indexing below, up to
    // all[35].
    ASSERT_EQ(all.size(), 36u);
    EXPECT_EQ(all[0], (Call{"preloadMusic", "sounds/game_menu.ogg"}));
    EXPECT_EQ(all[1], (Call{"preloadMusic", "sounds/game_play.ogg"}));
    EXPECT_EQ(all[2], (Call{"preloadEffect", "sounds/btn_click.ogg"}));
    EXPECT_EQ(all[35], (Call{"preloadEffect", "sounds/6sound_no_swap.ogg"}));
    for (std::size_t i = 2; i < all.size(); ++i) EXPECT_EQ(all[i].what, "preloadEffect");
}

TEST_F(SoundManagerTest, MissingFileNamesAreIgnored) {
    // A null pointer and an empty string both count as missing, and neither may reach the engine.
    sound.playEffect(nullptr, false);
    sound.playBackgroundMuisc("", true);
    sound.preloadEffect(nullptr);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(logged("without a file name"));
}

// Stands in for the engine where the recorded calls are not enough: they are compared by call
// name, file and loop flag, without the three float arguments of playEffect.
class MockAudio : public qv::AudioEngine {
public:
    MOCK_METHOD(void, preloadBackgroundMusic, (const std::string&), (override));
    MOCK_METHOD(void, playBackgroundMusic, (const std::string&, bool), (override));
    MOCK_METHOD(void, stopBackgroundMusic, (), (override));
    MOCK_METHOD(void, pauseBackgroundMusic, (), (override));
    MOCK_METHOD(void, resumeBackgroundMusic, (), (override));
    MOCK_METHOD(bool, isBackgroundMusicPlaying, (), (const, override));
    MOCK_METHOD(void, preloadEffect, (const std::string&), (override));
    MOCK_METHOD(unsigned, playEffect, (const std::string&, bool, float, float, float), (override));
    MOCK_METHOD(void, stopEffect, (unsigned), (override));
    MOCK_METHOD(void, pauseAllEffects, (), (override));
    MOCK_METHOD(void, resumeAllEffects, (), (override));
    MOCK_METHOD(void, stopAllEffects, (), (override));
};

TEST_F(SoundManagerTest, EffectsPlayAtNormalPitchCentredAndFullGain) {
    auto mock = std::make_unique<MockAudio>();
    // The floats are pitch 1, pan 0 (the centre) and gain 1, which a float holds exactly, so plain
    // equality matches. The expectation has to be set before the move, which leaves mock null.
    EXPECT_CALL(*mock, playEffect("sounds/go.ogg", false, 1.0f, 0.0f, 1.0f)).WillOnce(testing::Return(1u));
    // This replaces the fixture's silent engine, so audio must not be touched in the rest of this
    // test.
    qv::AudioEngine::setInstance(std::move(mock));
    sound.playEffect("sounds/go.ogg", false);
    qv::AudioEngine::setInstance(nullptr);  // verifies the expectation
}

}  // namespace
