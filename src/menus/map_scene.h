// A stand-in for the level map until the map itself is built: the first
// section of the map's backdrop with the shipped levels on its path (the
// player's stars under each, locked ones shut), and a back button. A tap on
// an open level plays it; back (the button or the back key) returns to the
// main menu; both through the loading screen. Like the map, it starts the
// menu music when it opens. Depends on the loading screen, the height fit,
// the sound manager, the player data and the level files.
#pragma once

#include "platform/scene/button.h"
#include "platform/scene/scene.h"

class MapScene : public qv::Layer {
public:
    // `target` is what the loading screen was given (0 or less); the stand-in shows the same map for all.
    static qv::Scene* scene(int target);
    static MapScene* create();
    bool init() override;

    // How many levels ship: level files 1, 2, ... without a gap.
    static int shippedLevelCount();

private:
    void addLevel(int level, qv::Vec2 at);
    void addBackButton();
    static void backToMenu();
};
