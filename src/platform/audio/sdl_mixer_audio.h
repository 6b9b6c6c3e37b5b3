// The audio player on SDL_mixer: one music channel streamed from its file,
// and effects decoded whole into memory (Ogg Vorbis, also WAV). Effects are
// decoded on a loader thread, so preloading the game's sounds never holds
// up a frame; an effect asked for before its decoding is done starts when
// it is (its completion is handed to the frame-loop thread). Where there
// are no threads (the browser), the frame loop decodes between frames. A missing or
// undecodable file gives one log line and silence. Pitch is not supported.
// Depends on SDL2_mixer (in the .cpp only), FileUtils and the director.
#pragma once

#include <memory>

#include "platform/audio/audio_engine.h"

namespace qv {

class SdlMixerAudioEngine : public AudioEngine {
public:
    // Opens the sound device (SDL's audio must be initialised); null and a
    // log line when there is none, so the caller can stay silent.
    static std::unique_ptr<SdlMixerAudioEngine> open();
    ~SdlMixerAudioEngine() override;

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    // Effects sounding now (paused ones included) and effects waiting for their decoding.
    int soundingEffectCount() const;
    std::size_t waitingEffectCount() const;
    // Blocks until the loader thread has nothing left to decode (tests).
    void waitForLoads();

    struct Impl;

private:
    SdlMixerAudioEngine();
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
