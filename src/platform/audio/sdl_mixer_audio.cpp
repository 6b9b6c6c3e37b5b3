/*
 * Plays sound through SDL_mixer, decoding effects apart from the call that asks for them and
 * opening music on the calling thread. An effect's first request enters it in the map as Waiting
 * and queues it; the loader thread decodes it, records Ready or Failed, and posts a job to the
 * frame loop that starts the plays held back for it. The mutex guards the queue, the effect map
 * and the flags beside them, while waiting plays, channels and music belong to the frame loop.
 * Decoded effects and opened music stay cached until the destructor.
 */
#include "platform/audio/sdl_mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/runtime/director.h"

namespace qv {
namespace {
constexpr int kStartChannels = 16;
constexpr int kMaxChannels = 64;

enum class LoadState { Waiting, Ready, Failed };

struct Effect {
    LoadState state = LoadState::Waiting;
    Mix_Chunk* chunk = nullptr;
};

// A play asked for before its sound was decoded. The caller already has the id, so the play must
// start under it.
struct WaitingPlay {
    unsigned id;
    std::string file;
    bool loop;
    float pan, gain;
};
}  // namespace

struct SdlMixerAudioEngine::Impl {
    // Shared with the loader thread, under `mutex`.
    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::string> queue;
    std::map<std::string, Effect> effects;
    bool stopping = false;
    bool loading = false;
    // An SDL thread rather than a std::thread: SDL frees its per-thread error text only for its own threads.
    SDL_Thread* loader = nullptr;

    // Frame-loop thread only.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::vector<WaitingPlay> waiting;
    std::vector<unsigned> channelOwner;  // effect id per channel
    unsigned nextId = 1;
    std::map<std::string, Mix_Music*> music;
    std::set<std::string> badMusic;
    bool mixerInitialised = false;

    void loadLoop() {
        std::unique_lock lock(mutex);
        while (true) {
            wake.wait(lock, [&] { return stopping || !queue.empty(); });
            // Stopping is tested before the queue, so files still queued at shutdown stay
            // undecoded and the join waits for one decode at most.
            if (stopping) return;
            std::string file = queue.front();
            queue.pop_front();
            loading = true;
            // Decoding runs unlocked so that request, which takes the same mutex on the frame
            // loop, is not held up by it. Meanwhile loading stays true, so waitForLoads does not
            // take an empty queue for finished work.
            lock.unlock();
            Mix_Chunk* chunk = decode(file);
            lock.lock();
            effects[file] = Effect{chunk ? LoadState::Ready : LoadState::Failed, chunk};
            loading = false;
            if (queue.empty()) idle.notify_all();
            onFrameThread(&Impl::startWaitingPlays);
        }
    }

    // Without a loader thread (the browser build has none), the frame loop decodes what is
    // queued, between the frame that asked and the next.
    void decodeQueuedHere() {
        // One call drains the whole queue. Each new file posts its own call, so after three
        // requests in a row the first call decodes all three and the others find nothing queued.
        std::unique_lock lock(mutex);
        while (!queue.empty()) {
            std::string file = queue.front();
            queue.pop_front();
            lock.unlock();
            Mix_Chunk* chunk = decode(file);
            lock.lock();
            effects[file] = Effect{chunk ? LoadState::Ready : LoadState::Failed, chunk};
        }
        // startWaitingPlays locks the mutex again through request, and one thread cannot lock a
        // std::mutex twice.
        lock.unlock();
        startWaitingPlays();
    }

    // Calls `step` on the frame-loop thread unless this engine is gone by then.
    void onFrameThread(void (Impl::*step)()) {
        // The job holds a weak token, not a share: once the Impl is destroyed its only strong
        // reference is gone, lock gives null and the stale this is not used.
        std::weak_ptr<int> token = alive;
        Director::getInstance()->performOnFrameThread([this, token, step] {
            if (token.lock()) (this->*step)();
        });
    }

    static Mix_Chunk* decode(const std::string& file) {
        auto bytes = FileUtils::getInstance()->getDataFromFile(file);
        if (!bytes) {
            log("AudioEngine: cannot read sound '%s'", file.c_str());
            return nullptr;
        }
        // The stream reads straight from bytes, which must therefore outlive the load. The 1
        // passed below makes Mix_LoadWAV_RW close the stream itself.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) log("AudioEngine: cannot decode sound '%s': %s", file.c_str(), Mix_GetError());
        return chunk;
    }

    // The effect's state, asking the loader for it the first time. A file
    // that does not exist fails at once, without a trip to the loader.
    LoadState request(const std::string& file, Mix_Chunk** chunk) {
        std::lock_guard lock(mutex);
        auto it = effects.find(file);
        if (it == effects.end()) {
            if (!FileUtils::getInstance()->isFileExist(file)) {
                log("AudioEngine: no sound file '%s'", file.c_str());
                effects[file] = Effect{LoadState::Failed, nullptr};
                return LoadState::Failed;
            }
            // The Waiting entry goes in before the file is queued, so a second request finds it
            // and does not queue the file twice. Failed entries stay too, so a bad file logs once.
            effects[file] = Effect{};
            queue.push_back(file);
            if (loader) {
                wake.notify_one();
            } else {
                onFrameThread(&Impl::decodeQueuedHere);
            }
            return LoadState::Waiting;
        }
        if (chunk) *chunk = it->second.chunk;
        return it->second.state;
    }

    unsigned start(Mix_Chunk* chunk, bool loop, float pan, float gain, unsigned id) {
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0 && Mix_AllocateChannels(-1) < kMaxChannels) {
            // Passing -1 only reports the channel count. Doubling takes it from 16 to 32 to 64,
            // after which a sound that finds no free channel is dropped.
            Mix_AllocateChannels(std::min(kMaxChannels, Mix_AllocateChannels(-1) * 2));
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) return 0;  // every channel busy: this one is dropped
        if (static_cast<std::size_t>(channel) >= channelOwner.size()) channelOwner.resize(channel + 1, 0);
        channelOwner[channel] = id;
        Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        float p = std::clamp(pan, -1.0f, 1.0f);
        // Panning only turns down the far side: pan 0.5 gives left 127 and right 255, pan -1 gives
        // left 255 and right 0.
        Mix_SetPanning(channel, static_cast<Uint8>(255 * (1 - std::max(p, 0.0f))),
                       static_cast<Uint8>(255 * (1 + std::min(p, 0.0f))));
        return id;
    }

    // Asks again about each held play: Ready ones start, Waiting ones are kept in their order, and
    // Failed ones drop out.
    void startWaitingPlays() {
        std::vector<WaitingPlay> still;
        for (const WaitingPlay& play : waiting) {
            Mix_Chunk* chunk = nullptr;
            LoadState state = request(play.file, &chunk);
            if (state == LoadState::Ready) start(chunk, play.loop, play.pan, play.gain, play.id);
            if (state == LoadState::Waiting) still.push_back(play);
        }
        waiting.swap(still);
    }

    Mix_Music* musicFor(const std::string& file) {
        if (auto it = music.find(file); it != music.end()) return it->second;
        if (badMusic.count(file)) return nullptr;
        std::string path = FileUtils::getInstance()->fullPathForFilename(file);
        Mix_Music* m = path.empty() ? nullptr : Mix_LoadMUS(path.c_str());
        if (!m) {
            if (path.empty()) {
                log("AudioEngine: no music file '%s'", file.c_str());
            } else {
                log("AudioEngine: cannot decode music '%s': %s", file.c_str(), Mix_GetError());
            }
            // Remembered so that later requests for this file neither try to open it nor log
            // again.
            badMusic.insert(file);
            return nullptr;
        }
        music[file] = m;
        return m;
    }
};

SdlMixerAudioEngine::SdlMixerAudioEngine() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        log("AudioEngine: SDL audio is not running; staying silent");
        return nullptr;
    }
    int formats = Mix_Init(MIX_INIT_OGG);
    if (!(formats & MIX_INIT_OGG)) log("AudioEngine: no Ogg Vorbis support: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        log("AudioEngine: no sound device (%s); staying silent", Mix_GetError());
        if (formats) Mix_Quit();
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioEngine> engine(new SdlMixerAudioEngine());
    engine->impl_->mixerInitialised = formats != 0;
    Mix_AllocateChannels(kStartChannels);
    Impl* impl = engine->impl_.get();
    // The thread gets a bare Impl pointer, which stays valid because the destructor joins the
    // thread before impl_ is released.
    impl->loader = SDL_CreateThread(
        [](void* data) {
            static_cast<Impl*>(data)->loadLoop();
            return 0;
        },
        "sound loader", impl);
    if (!impl->loader)
        log("AudioEngine: no loader thread (%s); sounds are decoded between frames", SDL_GetError());
    return engine;
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    Impl& d = *impl_;
    {
        // Set under the mutex so the loader cannot miss it between testing its condition and going
        // to sleep.
        std::lock_guard lock(d.mutex);
        d.stopping = true;
    }
    d.wake.notify_all();
    if (d.loader) SDL_WaitThread(d.loader, nullptr);
    // Playback is halted before the chunks and music it reads are freed, and those are freed
    // before the device is closed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, effect] : d.effects) {
        if (effect.chunk) Mix_FreeChunk(effect.chunk);
    }
    for (auto& [file, m] : d.music) Mix_FreeMusic(m);
    Mix_CloseAudio();
    if (d.mixerInitialised) Mix_Quit();
}

void SdlMixerAudioEngine::preloadBackgroundMusic(const std::string& file) {
    impl_->musicFor(file);
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& file, bool loop) {
    Mix_Music* m = impl_->musicFor(file);
    if (!m) {
        Mix_HaltMusic();  // what played before is replaced, by silence
        return;
    }
    // SDL_mixer plays once for 1 and for ever for -1.
    if (Mix_PlayMusic(m, loop ? -1 : 1) != 0)
        log("AudioEngine: cannot play music '%s': %s", file.c_str(), Mix_GetError());
}

void SdlMixerAudioEngine::stopBackgroundMusic() {
    Mix_HaltMusic();
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    Mix_PauseMusic();
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    Mix_ResumeMusic();
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
    // SDL_mixer reports paused music as playing, so the pause is tested separately.
    return Mix_PlayingMusic() && !Mix_PausedMusic();
}

void SdlMixerAudioEngine::preloadEffect(const std::string& file) {
    impl_->request(file, nullptr);
}

unsigned SdlMixerAudioEngine::playEffect(const std::string& file, bool loop, float, float pan, float gain) {
    Impl& d = *impl_;
    Mix_Chunk* chunk = nullptr;
    LoadState state = d.request(file, &chunk);
    if (state == LoadState::Failed) return 0;
    unsigned id = d.nextId++;
    // Zero means that nothing could play, so the counter skips it when it wraps.
    if (d.nextId == 0) d.nextId = 1;
    if (state == LoadState::Waiting) {
        d.waiting.push_back(WaitingPlay{id, file, loop, pan, gain});
        return id;
    }
    return d.start(chunk, loop, pan, gain, id);
}

void SdlMixerAudioEngine::stopEffect(unsigned id) {
    Impl& d = *impl_;
    if (id == 0) return;
    std::erase_if(d.waiting, [id](const WaitingPlay& w) { return w.id == id; });
    for (std::size_t channel = 0; channel < d.channelOwner.size(); ++channel) {
        // An owner entry outlives its sound, so the channel must also be playing. Starting another
        // sound on the channel overwrites the entry.
        if (d.channelOwner[channel] == id && Mix_Playing(static_cast<int>(channel))) {
            Mix_HaltChannel(static_cast<int>(channel));
        }
    }
}

void SdlMixerAudioEngine::pauseAllEffects() {
    Mix_Pause(-1);
}

void SdlMixerAudioEngine::resumeAllEffects() {
    Mix_Resume(-1);
}

void SdlMixerAudioEngine::stopAllEffects() {
    // Held plays must go too, or they would start once their files were decoded.
    impl_->waiting.clear();
    Mix_HaltChannel(-1);
}

int SdlMixerAudioEngine::soundingEffectCount() const {
    // Paused channels are counted as well, since Mix_Playing ignores pausing.
    return Mix_Playing(-1);
}

std::size_t SdlMixerAudioEngine::waitingEffectCount() const {
    return impl_->waiting.size();
}

void SdlMixerAudioEngine::waitForLoads() {
    std::unique_lock lock(impl_->mutex);
    impl_->idle.wait(lock, [&] { return impl_->queue.empty() && !impl_->loading; });
}

}  // namespace qv
