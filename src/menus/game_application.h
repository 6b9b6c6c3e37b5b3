// The application object the platform starts. At launch it sets the frame
// interval to 1/60 s, picks the texture format by screen density (16-bit
// pictures on a screen of 120 dpi or less, as such phones are short of
// memory), makes sure the content is found under "res" and then "game_ui",
// and runs the main menu (or, for designers, the round of one level
// straight away). The 450-unit-wide canvas whose height follows the screen
// is the engine's own. Going to the background stops the frame loop's
// animation and pauses music and effects; coming back restarts it and lets
// the player's switches decide what sounds again, so music the player
// switched off stays off. Destroying it ends the process's booster choice
// and its social session. Depends on the main menu, the scene routes, the
// sound manager, the social session and the engine.
#pragma once

#include "platform/runtime/application.h"

class GameApplication : public qv::Application {
public:
    // `firstLevel` above 0 opens the round of that level instead of the main menu.
    explicit GameApplication(int firstLevel = 0) : firstLevel_(firstLevel) {}
    ~GameApplication() override;

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;

private:
    int firstLevel_;
};
