// The no-connection notice after a failed social login (src/social/), with
// this scene as its delegate: either of its buttons leads back to the level
// start.
#include "round/game_fight_scene.h"
#include "social/no_connect.h"

qv::Node* GameFightScene::makeNoConnect() {
    NoConnect* notice = NoConnect::create();
    if (notice) notice->delegate = this;
    return notice;
}
