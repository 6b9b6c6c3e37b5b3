/*
 * Swaps the audio engine behind a single owner and, for the silent engine, turns each request into
 * a log entry. Playing, stopping, pausing and resuming music also update a small state (current
 * file and playing flag), while effects leave only their log entry and a number. Callers get a raw
 * pointer, which is valid until the next setInstance destroys that engine.
 */
#include "platform/audio/silent_audio.h"

namespace qv {

namespace {
std::unique_ptr<AudioEngine>& instance() {
    static std::unique_ptr<AudioEngine> engine = std::make_unique<SilentAudioEngine>();
    return engine;
}
}  // namespace

AudioEngine* AudioEngine::getInstance() {
    return instance().get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Null installs a fresh silent engine, so getInstance never returns null.
    instance() = engine ? std::move(engine) : std::make_unique<SilentAudioEngine>();
}

void SilentAudioEngine::record(const std::string& what, const std::string& file, bool loop) {
    // At 8192 entries the oldest 4096 go in one erase, so the cost of shifting is paid rarely and
    // order is kept.
    if (calls_.size() == kKeptCalls) calls_.erase(calls_.begin(), calls_.begin() + kKeptCalls / 2);
    calls_.push_back(Call{what, file, loop});
}

void SilentAudioEngine::preloadBackgroundMusic(const std::string& file) {
    record("preloadMusic", file);
}

void SilentAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = file;
    musicPlaying_ = true;
    record("playMusic", file, loop);
}

void SilentAudioEngine::stopBackgroundMusic() {
    musicPlaying_ = false;
    record("stopMusic");
}

void SilentAudioEngine::pauseBackgroundMusic() {
    musicPlaying_ = false;
    record("pauseMusic");
}

void SilentAudioEngine::resumeBackgroundMusic() {
    // With no music ever played the flag stays false, yet the request is still recorded.
    if (!music_.empty()) musicPlaying_ = true;
    record("resumeMusic");
}

void SilentAudioEngine::preloadEffect(const std::string& file) {
    record("preloadEffect", file);
}

unsigned SilentAudioEngine::playEffect(const std::string& file, bool loop, float, float, float) {
    record("playEffect", file, loop);
    return nextEffect_++;
}

void SilentAudioEngine::stopEffect(unsigned) {
    record("stopEffect");
}

void SilentAudioEngine::pauseAllEffects() {
    record("pauseEffects");
}

void SilentAudioEngine::resumeAllEffects() {
    record("resumeEffects");
}

void SilentAudioEngine::stopAllEffects() {
    record("stopEffects");
}

std::vector<std::string> SilentAudioEngine::effectsPlayed() const {
    std::vector<std::string> files;
    for (const Call& c : calls_) {
        if (c.what == "playEffect") files.push_back(c.file);
    }
    return files;
}

}  // namespace qv
