// Where the loading screen leads: the level map, the main menu and the
// round of a level. The application registers one factory for each at start,
// so that any scene or dialog can ask for them (through LoadingShowScene)
// without including the scenes it leads to. Frame-loop thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

class SceneRoutes {
public:
    using MapFactory = std::function<qv::Scene*(int)>;
    using MenuFactory = std::function<qv::Scene*()>;
    using RoundFactory = std::function<qv::Scene*(int level)>;
    using Pictures = std::function<std::vector<std::string>()>;

    // `pictures` lists what the map shows, for the loading screen to decode ahead (empty: nothing).
    static void setMap(MapFactory factory, Pictures pictures = nullptr);
    static void setMenu(MenuFactory factory);
    static void setRound(RoundFactory factory);

    // The scene, or null (and a log line) when it has no factory or the factory made none.
    static qv::Scene* map(int target);
    static std::vector<std::string> mapPictures();
    static qv::Scene* menu();
    static qv::Scene* round(int level);
};
