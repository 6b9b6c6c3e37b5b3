// The audio player: one background-music channel and any number of short
// effects. Backends: SDL_mixer on the desktop, and a silent one for tests
// and tools that records what it was asked to do. A missing or undecodable
// file gives one log line and silence, never a crash.
#pragma once

#include <memory>
#include <string>

namespace qv {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The process-wide player; a silent one until a backend is installed.
    static AudioEngine* getInstance();
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    virtual void preloadBackgroundMusic(const std::string& file) = 0;
    // Starts `file` from its beginning (replacing what played before).
    virtual void playBackgroundMusic(const std::string& file, bool loop) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    virtual bool isBackgroundMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    // Returns an id for stopEffect (0 when nothing could play).
    virtual unsigned playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
};

}  // namespace qv
