// The notice that a social login failed. On the map it tells nobody when it
// closes.
#include "menus/map_scene.h"
#include "social/no_connect.h"

qv::Node* MapScene::makeNoConnect() {
    return NoConnect::create();
}
