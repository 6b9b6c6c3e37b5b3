// The prompt to connect to the social network, with the map as its
// delegate: the map logs in and closes the prompt when the answer comes.
#include "menus/map_scene.h"
#include "social/connect_fb_layer.h"
#include "ui/with_delegate.h"

qv::Node* MapScene::makeConnectFbLayer() {
    return withDelegate(ConnectFbLayer::createLayer(0), this);
}
