// The desktop sandbox's rewarded video: a full-screen stand-in over the
// running scene ("ui/sandbox_video.csb": a picture, and a "countdown" text
// counting the seconds to the reward) that takes every touch and the back
// key while it plays, as a phone's video covers the game. After `seconds`
// of game time it goes and the host reports the video watched. A layout
// that cannot be loaded leaves the stand-in empty but the video still ends
// and rewards. Depends on the engine and the host callbacks.
#pragma once

#include "platform/scene/scene.h"

class SandboxVideo : public qv::Layer {
public:
    static constexpr const char* kLayout = "ui/sandbox_video.csb";
    // Above every dialog of the game.
    static constexpr int kZOrder = 100000;

    // Plays over the running scene; without one, the video is only waited for.
    static void play(double seconds);

    static SandboxVideo* create(double seconds);
    using Layer::init;
    bool init(double seconds);

private:
    void showSecondsLeft();

    double endsAt_ = 0;
    qv::Node* countdown_ = nullptr;
};
