// The idle hint and the no-move check. Here so far: taking the hint away,
// which every touch and every match pass does. Not here yet (the hint work
// completes this file): the move search, the hint itself, the one-second
// no-move check and the reshuffle.
#include "board/board_layer.h"
#include "platform/io/tiled_map.h"

namespace {

// The hint's effect nodes in the map node.
constexpr int kHintTags[] = {19, 6, 7};

}  // namespace

void BoardLayer::hideHint() {
    for (int tag : kHintTags) {
        while (tiledMap->getChildByTag(tag)) tiledMap->removeChildByTag(tag);
    }
    idleTime = 0;
}
