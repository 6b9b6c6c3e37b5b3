#include "app/scene_wiring.h"

#include "app/board_window.h"
#include "menus/main_menu_scene.h"
#include "menus/map_scene.h"
#include "ui/scene_routes.h"

void registerSceneRoutes() {
    SceneRoutes::setMap(&MapScene::scene);
    SceneRoutes::setMenu(&MainMenuScene::scene);
    SceneRoutes::setRound(&createBoardWindowScene);
}
