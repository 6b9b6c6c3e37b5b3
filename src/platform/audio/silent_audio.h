// An audio player that plays nothing and remembers the requests in order,
// so tests can say "this sound played" and "the music was paused". It is
// also the game's player where there is no sound device, for hours on end:
// only the latest requests are kept (at least the last kKeptCalls / 2).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/audio/audio_engine.h"

namespace qv {

class SilentAudioEngine : public AudioEngine {
public:
    struct Call {
        std::string what;  // "playMusic", "pauseMusic", "playEffect", "pauseEffects", ...
        std::string file;  // empty where the call names no file
        bool loop = false;
        bool operator==(const Call&) const = default;
    };

    void preloadBackgroundMusic(const std::string& file) override;
    void playBackgroundMusic(const std::string& file, bool loop) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override { return musicPlaying_; }

    void preloadEffect(const std::string& file) override;
    unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    static constexpr std::size_t kKeptCalls = 8192;

    const std::vector<Call>& calls() const { return calls_; }
    void clear() { calls_.clear(); }
    // The files of every effect played, in order.
    std::vector<std::string> effectsPlayed() const;
    const std::string& currentMusic() const { return music_; }

private:
    void record(const std::string& what, const std::string& file = {}, bool loop = false);

    std::vector<Call> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    unsigned nextEffect_ = 1;
};

}  // namespace qv
