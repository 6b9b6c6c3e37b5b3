/*
 * Passes the game's requests to play, pause and resume sound to the audio engine, after checking
 * the file name and the player's switches. No playing state is kept here: the update methods
 * compare the engine and the stored switches anew at each call. Code that changes a switch must
 * therefore call the matching update method for sound already playing to follow it. Sounds that
 * are really started are also reported to an open trace.
 */
#include "services/sound_manager.h"

#include "platform/audio/audio_engine.h"
#include "platform/base/log.h"
#include "services/trace.h"
#include "services/user_data.h"

namespace {
SoundManager* instance = nullptr;

qv::AudioEngine& audio() {
    return *qv::AudioEngine::getInstance();
}
bool musicOff() {
    return UserData::getInstance()->getMusicIsOff();
}
bool soundOff() {
    return UserData::getInstance()->getSoundIsOff();
}

// Turns away null as well as empty names, testing for null before reading the first character.
// `what` is the name of the calling method, for the log line.
bool named(const char* path, const char* what) {
    if (path && *path) return true;
    qv::log("SoundManager: %s without a file name; ignored", what);
    return false;
}
}  // namespace

SoundManager* SoundManager::getInstance() {
    if (!instance) instance = new SoundManager();
    return instance;
}

SoundManager::~SoundManager() {
    instance = nullptr;
}

void SoundManager::preloadBackgroundMusic(const char* path) {
    if (named(path, "preloadBackgroundMusic")) audio().preloadBackgroundMusic(path);
}

void SoundManager::preloadEffect(const char* path) {
    if (named(path, "preloadEffect")) audio().preloadEffect(path);
}

const std::vector<const char*>& SoundManager::gameMusic() {
    // Built once, at the first call, so the returned reference stays valid for later callers.
    static const std::vector<const char*> files = {"sounds/game_menu.ogg", "sounds/game_play.ogg"};
    return files;
}

const std::vector<const char*>& SoundManager::gameEffects() {
    static const std::vector<const char*> files = {
        "sounds/btn_click.ogg",
        "sounds/effect_bingdu_destroy.ogg",
        "sounds/effect_bingdu_manyan.ogg",
        "sounds/effect_cell_bomb.ogg",
        "sounds/effect_clear_glass.ogg",
        "sounds/effect_clear_lock.ogg",
        "sounds/effect_clear_normal.ogg",
        "sounds/effect_clear_stone.ogg",
        "sounds/effect_combo_amazing.ogg",
        "sounds/effect_combo_delicious.ogg",
        "sounds/effect_combo_excellent.ogg",
        "sounds/effect_combo_good.ogg",
        "sounds/effect_combo_great.ogg",
        "sounds/effect_combo_perfect.ogg",
        "sounds/effect_combo_sweet.ogg",
        "sounds/effect_combo_unbelievable.ogg",
        "sounds/effect_create_special.ogg",
        "sounds/effect_destroy_across.ogg",
        "sounds/effect_destroy_line.ogg",
        "sounds/effect_destroy_range.ogg",
        "sounds/game_lose.ogg",
        "sounds/game_shuffle.ogg",
        "sounds/game_targets_arrived.ogg",
        "sounds/game_win.ogg",
        "sounds/go.ogg",
        "sounds/ready.ogg",
        "sounds/sound_destroy_line_line.ogg",
        "sounds/sound_destroy_same_same.ogg",
        "sounds/14same_normal.ogg",
        "sounds/15same_line.ogg",
        "sounds/16same_bomb.ogg",
        "sounds/20bomb_line.ogg",
        "sounds/bonus_time3.ogg",
        "sounds/6sound_no_swap.ogg",
    };
    return files;
}

// Each file goes through the single preload methods, so both lists get the same name check.
void SoundManager::preloadGameSounds() {
    for (const char* file : gameMusic()) preloadBackgroundMusic(file);
    for (const char* file : gameEffects()) preloadEffect(file);
}

void SoundManager::playBackgroundMuisc(const char* path, bool loop) {
    if (!named(path, "playBackgroundMuisc")) return;
    audio().playBackgroundMusic(path, loop);
    // The track is started before the switch is looked at, so that with music off it is still the
    // engine's current track and can resume when the player turns music on. Such a silent start is
    // not traced.
    if (musicOff()) {
        audio().pauseBackgroundMusic();
    } else if (Trace::isOpen()) {
        Trace::sound(path, true, loop);
    }
}

void SoundManager::stopBackgroundMusick() {
    audio().pauseBackgroundMusic();
}

void SoundManager::resumeBackgroundMusic() {
    // Resumes whatever the "music" switch says; updateBackgroundMusickType is the method that
    // obeys it.
    audio().resumeBackgroundMusic();
}

void SoundManager::updateBackgroundMusickType() {
    bool playing = audio().isBackgroundMusicPlaying();
    // Calls the engine only when it disagrees with the switch: off and already paused, or on and
    // already playing, needs nothing.
    if (musicOff()) {
        if (playing) audio().pauseBackgroundMusic();
    } else if (!playing) {
        audio().resumeBackgroundMusic();
    }
}

void SoundManager::playEffect(const char* path, bool loop) {
    if (soundOff()) {
        // Also silences effects that were still sounding when the switch went off. This test comes
        // before the name check, so with sound off a missing name is not logged.
        audio().pauseAllEffects();
        return;
    }
    if (!named(path, "playEffect")) return;
    audio().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
    if (Trace::isOpen()) Trace::sound(path, false, loop);
}

void SoundManager::stopEffect() {
    audio().pauseAllEffects();
}

void SoundManager::resumeEffect() {
    audio().resumeAllEffects();
}

void SoundManager::updateEffectType() {
    if (soundOff()) {
        audio().pauseAllEffects();
    } else {
        audio().resumeAllEffects();
    }
}

void SoundManager::enterBackground() {
    stopBackgroundMusick();
    stopEffect();
}

void SoundManager::enterForeground() {
    // With music on, the pause from enterBackground makes the engine report "not playing", so the
    // track resumes here. With music off it is not playing either, but it stays paused.
    updateBackgroundMusickType();
    updateEffectType();
}
