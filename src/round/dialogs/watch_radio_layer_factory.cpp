// The out-of-moves offer of five moves for a video, with this scene as its delegate.
#include "round/game_fight_scene.h"
#include "store/watch_radio_layer.h"

qv::Node* GameFightScene::makeWatchRadioLayer() {
    WatchRadioLayer* offer = WatchRadioLayer::create();
    if (offer) offer->delegate = this;
    return offer;
}
