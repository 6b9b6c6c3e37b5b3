// For the browser test (tests/web/): where a player sees something, so that
// its real touches land on it whatever the screen's size. `what` is a name
// as journeys give it (a node's name in its layout or a layer's class:
// "btn_play", "SelectReadyLayer") or "cell ROW COL" on the running round's
// board. The answer is its middle in canvas units, "[x,y]", or "null" when
// it is not on screen. It only looks: nothing in the game changes.
#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "app/scene_lookup.h"
#include "board/board_layer.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"

namespace {
std::optional<qv::Vec2> whereOnCanvas(const std::string& what) {
    qv::Node* scene = qv::Director::getInstance()->getRunningScene();
    std::istringstream words(what);
    std::string first;
    int row = 0, col = 0;
    if (words >> first && first == "cell" && words >> row >> col) {
        const BoardLayer* board = scene_lookup::findBoard(scene);
        if (!board || !board->tiledMap) return std::nullopt;
        return board->tiledMap->convertToWorldSpace(BoardLayer::getGemPosition(row, col));
    }
    const qv::Node* node = scene_lookup::topmostVisible(scene, what);
    if (!node) return std::nullopt;
    return scene_lookup::centreOnCanvas(node);
}
}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* qv_where(const char* what) {
    static char answer[64];
    std::optional<qv::Vec2> at = whereOnCanvas(what ? what : "");
    if (!at) return "null";
    std::snprintf(answer, sizeof answer, "[%.1f,%.1f]", at->x, at->y);
    return answer;
}
