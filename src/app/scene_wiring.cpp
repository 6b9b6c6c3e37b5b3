#include "app/scene_wiring.h"

#include "menus/main_menu_scene.h"
#include "menus/map_scene.h"
#include "round/confirm_buy_prop.h"
#include "round/confirm_buy_prop_factory.h"
#include "round/game_fight_scene.h"
#include "store/store_dialogs.h"
#include "ui/scene_routes.h"
#include "ui/with_delegate.h"

void registerSceneRoutes() {
    SceneRoutes::setMap(&MapScene::scene, &MapScene::pictures);
    SceneRoutes::setMenu(&MainMenuScene::scene);
    SceneRoutes::setRound(&GameFightScene::scene);
    installStoreDialogs();
    ConfirmBuyPropFactory::install([](int propId, ConfirmBuyPropDelegate* owner) -> PopupLayer* {
        return withDelegate(ConfirmBuyProp::createLayer(propId), owner);
    });
}
