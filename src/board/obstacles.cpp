// Obstacles as the board shows them: the effects of a stone's hit, of glass
// breaking and of a lock coming off. The hits themselves, and who hits
// whom, are the rules' (rules/wave.h, rules/obstacles.h). The viruses' and
// the bombs' turns are in viruses.cpp and bombs.cpp.
// Effects show only where the art is; without it the rules still apply.
#include <cstdio>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "platform/io/tiled_map.h"

namespace {

// Stone hits show their effect only for players of a host level above this.
constexpr int kStoneEffectAppLevel = 10;

}  // namespace

qv::Node* BoardLayer::playEffectOnCell(const char* csbName, const GemCellEx* cell,
                                       std::function<void()> done) {
    return addEffect(csbName, cell->getPosition(), kObstacleEffectDepth, 1, std::move(done));
}

// The effect grows as the stone weakens: "yanshi1" is its last hit, which breaks it.
void BoardLayer::stoneCrushEffect(GemCellEx* stone, int stoneType) {
    if (appLevel <= kStoneEffectAppLevel || stoneType < 1 || stoneType > 5) return;
    char layout[48];
    std::snprintf(layout, sizeof layout, "effect/play_effect_yanshi%d.csb", stoneType);
    playEffectOnCell(layout, stone);
    board_art::playSound("sounds/effect_clear_stone.ogg");
}

// The first of three layers cracks without a show; the last two splinter.
void BoardLayer::glassCrushEffect(GemCellEx* glass, int layers) {
    if (layers != 1 && layers != 2) return;
    playEffectOnCell("effect/play_effect_ice.csb", glass);
    board_art::playSound("sounds/effect_clear_glass.ogg");
}

void BoardLayer::lockRemovedEffect(GemCellEx* cell) {
    playEffectOnCell("effect/play_effect_lock.csb", cell);
    board_art::playSound("sounds/effect_clear_lock.ogg");
}
