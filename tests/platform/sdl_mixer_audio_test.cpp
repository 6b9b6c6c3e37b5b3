// The SDL_mixer player on SDL's dummy sound device: music plays, pauses and
// resumes; effects decode off the frame thread and then sound; a missing or
// broken file is one log line and silence.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/audio/sdl_mixer_audio.h"
#include "support/test_support.h"

namespace qv {
namespace {

// A mono 16-bit WAV of a sine tone.
std::vector<char> toneWav(double seconds) {
    const int rate = 22050;
    // Two seconds give 44100 samples, which at two bytes each make 88200 bytes of sound data.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::string out;
    // Appends the low bytes of v, least significant first, as WAV requires: put(22050, 4) writes
    // 22 56 00 00 in hex.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out += "RIFF";
    // Counts the bytes that follow this field: 36 of remaining header plus two per sample.
    put(36 + samples * 2, 4);
    out += "WAVEfmt ";
    // These fields depend on one another: one channel of 16 bits makes 2 bytes per frame, hence
    // rate * 2 bytes per second. A change to the channels or sample width has to be carried
    // through all of them and the two size fields.
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    out += "data";
    put(samples * 2, 4);
    for (uint32_t i = 0; i < samples; ++i) {
        // A 440 Hz tone with a peak of 8000, well inside the 16-bit range. The casts keep a
        // negative sample's two's-complement bits, so -1 is written as FF FF.
        put(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))), 2);
    }
    return std::vector<char>(out.begin(), out.end());
}

// Opens a real engine for each test on SDL's dummy driver. SDL's audio subsystem has to be up
// before the engine opens and stay up until it is gone, so TearDown undoes SetUp in reverse.
class SdlMixerAudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Has to come before the init below, which is when SDL picks its audio driver.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio_ = SdlMixerAudioEngine::open();
        ASSERT_TRUE(audio_);
    }
    void TearDown() override {
        // Destroys the engine while SDL audio is still running.
        audio_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        EngineTest::TearDown();
    }
    std::string write(const std::string& name, const std::vector<char>& bytes) {
        std::string path = dataDir() + name;
        // Binary mode keeps bytes equal to a newline from being translated on platforms that do
        // so. The stream closes at the end of the statement, so the file is complete when the path
        // is returned.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Decoding finishes on the loader thread; its result reaches the frame thread on the next step.
    void settle() {
        audio_->waitForLoads();
        advance(1.0 / 60);
    }
    std::size_t linesMentioning(const std::string& fragment) const {
        return static_cast<std::size_t>(
            std::count_if(logLines().begin(), logLines().end(),
                          [&](const std::string& l) { return l.find(fragment) != std::string::npos; }));
    }

    std::unique_ptr<SdlMixerAudioEngine> audio_;
};

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesAndStops) {
    std::string tune = write("tune.wav", toneWav(2));
    audio_->playBackgroundMusic(tune, true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->pauseBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    audio_->resumeBackgroundMusic();
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->stopBackgroundMusic();
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioTest, ShippedOggVorbisSoundsPlay) {
    audio_->playBackgroundMusic("sounds/game_menu.ogg", true);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    audio_->preloadEffect("sounds/btn_click.ogg");
    // With the decoding finished and delivered, the effect below sounds at once and needs no
    // further step before it is counted.
    settle();
    EXPECT_NE(audio_->playEffect("sounds/btn_click.ogg", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio_->soundingEffectCount(), 1);
    EXPECT_FALSE(logged("AudioEngine"));
}

TEST_F(SdlMixerAudioTest, EffectsWaitForTheirDecodingThenSound) {
    std::string click = write("click.wav", toneWav(1));
    audio_->preloadEffect(click);
    unsigned early = audio_->playEffect(click, false, 1, 0, 1);  // may still be decoding
    // An id is handed out even if the sound is not decoded yet, so the caller can already refer to
    // it.
    EXPECT_NE(early, 0u);
    settle();
    EXPECT_EQ(audio_->waitingEffectCount(), 0u);
    EXPECT_EQ(audio_->soundingEffectCount(), 1);

    // The one-second click is still sounding, so this makes two. Stopping by id then removes just
    // the looped one.
    unsigned looped = audio_->playEffect(click, true, 1, -0.5f, 0.5f);
    EXPECT_EQ(audio_->soundingEffectCount(), 2);
    audio_->stopEffect(looped);
    EXPECT_EQ(audio_->soundingEffectCount(), 1);
    audio_->stopAllEffects();
    EXPECT_EQ(audio_->soundingEffectCount(), 0);
}

TEST_F(SdlMixerAudioTest, StoppingAnEffectBeforeItDecodedKeepsItSilent) {
    std::string click = write("late.wav", toneWav(1));
    unsigned id = audio_->playEffect(click, false, 1, 0, 1);
    // The id is stopped before any step has run, so the decoded result delivered by settle() must
    // not start it.
    audio_->stopEffect(id);
    settle();
    EXPECT_EQ(audio_->soundingEffectCount(), 0);
}

TEST_F(SdlMixerAudioTest, MissingFilesLogOnceAndStaySilent) {
    audio_->preloadEffect("sounds/no_such_effect.ogg");
    // A missing file gives id 0 straight from the call, before settle(), unlike an existing file
    // that is still waiting to be decoded.
    EXPECT_EQ(audio_->playEffect("sounds/no_such_effect.ogg", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio_->playEffect("sounds/no_such_effect.ogg", true, 1, 0, 1), 0u);
    audio_->playBackgroundMusic("sounds/no_such_music.ogg", true);
    audio_->playBackgroundMusic("sounds/no_such_music.ogg", true);
    settle();
    // One preload and two plays of the same missing effect share a single line, as do the two
    // music requests.
    EXPECT_EQ(linesMentioning("no_such_effect.ogg"), 1u);
    EXPECT_EQ(linesMentioning("no_such_music.ogg"), 1u);
    EXPECT_EQ(audio_->soundingEffectCount(), 0);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioTest, UndecodableFilesLogOnceAndStaySilent) {
    // The file exists, so it gets past the missing-file check and fails only when decoded.
    std::string broken = write("broken.ogg", std::vector<char>(600, 'x'));
    audio_->playEffect(broken, false, 1, 0, 1);
    settle();
    // Asked for again after the failure was delivered: the second attempt must not add another log
    // line.
    audio_->playEffect(broken, false, 1, 0, 1);
    settle();
    audio_->playBackgroundMusic(broken, false);
    EXPECT_EQ(audio_->soundingEffectCount(), 0);
    EXPECT_FALSE(audio_->isBackgroundMusicPlaying());
    // Effects and music report failures in separate messages, so the same broken file leaves one
    // line of each.
    EXPECT_EQ(linesMentioning("cannot decode sound"), 1u);
    EXPECT_EQ(linesMentioning("cannot decode music"), 1u);
}

}  // namespace
}  // namespace qv
