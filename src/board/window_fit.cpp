// Laying the board out again for a window whose size has changed (a
// desktop window resized with a round on screen): the map takes its place
// and scale for the new window, keeps how many rows it has scrolled, and
// the backgrounds above and below it are cut again for the new size, each
// shown or hidden as before. Cells, the frame and the booster marker are
// children of the map and follow it. A pan or scroll under way would put
// the map back where it was going, so the board waits for it to end.
// Depends on the board's layout (board_layer.cpp).
#include "board/board_layer.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/scene/sprite.h"

bool BoardLayer::fitToWindow() {
    qv::Size now = qv::Director::getInstance()->getVisibleSize();
    if (now.width == winSize.width && now.height == winSize.height) return true;
    if (tiledMap->getNumberOfRunningActions() > 0) return false;
    const float scrolled = (tiledMap->getPositionY() - mapRestY()) / tiledMap->getScale();  // in map units
    winSize = now;
    placeMap();
    tiledMap->setPositionY(tiledMap->getPositionY() + scrolled * tiledMap->getScale());
    const bool upperShown = playBgUp->isVisible(), lowerShown = playBgDown->isVisible();
    playBgUp->removeFromParent();
    playBgDown->removeFromParent();
    addBackgrounds();
    playBgUp->setVisible(upperShown);
    playBgDown->setVisible(lowerShown);
    return true;
}
