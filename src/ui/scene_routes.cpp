/*
 * Keeps the registered factories in one shared record and runs the matching one at each request,
 * so a later registration replaces the earlier. Scene requests go through make, which logs
 * whenever no scene results.
 */
#include "ui/scene_routes.h"

#include "platform/base/log.h"

namespace {
struct Routes {
    SceneRoutes::MapFactory map;
    SceneRoutes::Pictures mapPictures;
    SceneRoutes::MenuFactory menu;
    SceneRoutes::RoundFactory round;
};

Routes& routes() {
    // Built on first use, so it is ready however early a factory is registered.
    static Routes registered;
    return registered;
}

template <typename Factory, typename... Args>
qv::Scene* make(const Factory& factory, const char* what, Args... args) {
    // An empty std::function tests false; calling it would throw std::bad_function_call, so the
    // test comes first.
    qv::Scene* scene = factory ? factory(args...) : nullptr;
    if (!scene) qv::log("SceneRoutes: no %s scene%s", what, factory ? " could be made" : " is registered");
    return scene;
}
}  // namespace

void SceneRoutes::setMap(MapFactory factory, Pictures pictures) {
    routes().map = std::move(factory);
    routes().mapPictures = std::move(pictures);
}
void SceneRoutes::setMenu(MenuFactory factory) {
    routes().menu = std::move(factory);
}
void SceneRoutes::setRound(RoundFactory factory) {
    routes().round = std::move(factory);
}

qv::Scene* SceneRoutes::map(int target) {
    return make(routes().map, "map", target);
}
std::vector<std::string> SceneRoutes::mapPictures() {
    return routes().mapPictures ? routes().mapPictures() : std::vector<std::string>();
}
qv::Scene* SceneRoutes::menu() {
    return make(routes().menu, "main menu");
}
qv::Scene* SceneRoutes::round(int level) {
    return make(routes().round, "round", level);
}
