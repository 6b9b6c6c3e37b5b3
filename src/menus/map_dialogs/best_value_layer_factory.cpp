// The best-value offer, with the map as its delegate.
#include "menus/map_scene.h"
#include "store/best_value_layer.h"
#include "ui/with_delegate.h"

qv::Node* MapScene::makeBestValueLayer() {
    return withDelegate(BestValueLayer::create(), this);
}
