#include <gtest/gtest.h>

#include "platform/audio/silent_audio.h"

namespace qv {
namespace {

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
    std::vector<C> expected = {C{"playMusic", "sounds/game_menu.ogg", true}, C{"pauseMusic"}, C{"resumeMusic"},
                               C{"playEffect", "sounds/btn_click.ogg", false}, C{"pauseEffects"}};
    EXPECT_EQ(audio.calls(), expected);
    EXPECT_EQ(audio.effectsPlayed(), std::vector<std::string>{"sounds/btn_click.ogg"});
}

}  // namespace
}  // namespace qv
