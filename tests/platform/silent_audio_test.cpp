/*
 * Checks the audio engine that plays nothing and records requests instead. Music and effect calls
 * go into one list in the order made, which other tests can compare with what they expect, and the
 * list is kept bounded.
 */
#include <gtest/gtest.h>

#include "platform/audio/silent_audio.h"

namespace qv {
namespace {

// The playing flag has to follow pause and resume although no sound exists.
TEST(SilentAudioTest, RecordsPlayPauseAndResumeInOrder) {
    SilentAudioEngine audio;
    audio.playBackgroundMusic("sounds/game_menu.ogg", true);
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.playEffect("sounds/btn_click.ogg", false, 1, 0, 1);
    audio.pauseAllEffects();
    using C = SilentAudioEngine::Call;
    std::vector<C> expected = {C{"playMusic", "sounds/game_menu.ogg", true}, C{"pauseMusic"},
                               C{"resumeMusic"}, C{"playEffect", "sounds/btn_click.ogg", false},
                               C{"pauseEffects"}};
    EXPECT_EQ(audio.calls(), expected);
    EXPECT_EQ(audio.effectsPlayed(), std::vector<std::string>{"sounds/btn_click.ogg"});
}

TEST(SilentAudioTest, AGameWithoutASoundDeviceKeepsOnlyTheLatestRequests) {
    SilentAudioEngine audio;
    // 3 × kKeptCalls + 5 requests overflow the record several times. It may be trimmed in blocks,
    // so between half of kKeptCalls and all of it may remain.
    const std::size_t plays = SilentAudioEngine::kKeptCalls * 3 + 5;
    for (std::size_t i = 0; i < plays; ++i)
        audio.playEffect("sounds/" + std::to_string(i) + ".ogg", false, 1, 0, 1);
    ASSERT_LE(audio.calls().size(), SilentAudioEngine::kKeptCalls);
    ASSERT_GE(audio.calls().size(), SilentAudioEngine::kKeptCalls / 2);
    // The newest are kept, in order.
    std::vector<std::string> played = audio.effectsPlayed();
    // Counts back from the end: k = 1 is the last request, numbered plays - 1. A gap or a swap
    // among the kept calls would show up here.
    for (std::size_t k = 1; k <= played.size(); ++k)
        ASSERT_EQ(played[played.size() - k], "sounds/" + std::to_string(plays - k) + ".ogg");
}

}  // namespace
}  // namespace qv
