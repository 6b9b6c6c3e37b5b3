/*
 * Hands SceneRoutes pointers to the map, menu and round entry points without calling any of them.
 */
#include "app/scene_wiring.h"

#include "menus/main_menu_scene.h"
#include "menus/map_scene.h"
#include "round/game_fight_scene.h"
#include "ui/scene_routes.h"

void registerSceneRoutes() {
    SceneRoutes::setMap(&MapScene::scene, &MapScene::pictures);
    SceneRoutes::setMenu(&MainMenuScene::scene);
    SceneRoutes::setRound(&GameFightScene::scene);
}
