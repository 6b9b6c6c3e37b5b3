// The one way the game plays sound: background music and short effects
// through the engine's audio player, obeying the player's two switches
// ("music" off, "sound" off), which are read at every call, never cached.
// "Stopping" pauses, so the current track stays loaded and resumes where it
// was. Frame-loop thread only. Depends on: the audio player, UserData.
#pragma once

#include <vector>

class SoundManager {
public:
    static SoundManager* getInstance();

    void preloadBackgroundMusic(const char* path);
    void preloadEffect(const char* path);
    // Every sound the game plays, in the order the main menu loads them.
    static const std::vector<const char*>& gameMusic();
    static const std::vector<const char*>& gameEffects();
    void preloadGameSounds();

    // Starts the track from its beginning; with "music" off, pauses it at once.
    void playBackgroundMuisc(const char* path, bool loop);
    // Pauses the music (it is not stopped or unloaded).
    void stopBackgroundMusick();
    void resumeBackgroundMusic();
    // Music off and playing: pause. Music on and not playing: resume.
    void updateBackgroundMusickType();

    // With "sound" off: pauses every effect and plays nothing.
    void playEffect(const char* path, bool loop);
    void stopEffect();    // pauses every effect
    void resumeEffect();  // resumes every effect
    // "sound" off: pause every effect; on: resume them.
    void updateEffectType();

    // The application going to the background and coming back: everything
    // pauses; on return the switches decide what resumes.
    void enterBackground();
    void enterForeground();

    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

private:
    SoundManager() = default;
    ~SoundManager();
};
