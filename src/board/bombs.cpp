// The countdown bombs' turn at a settled board after a player's move, as the
// board plays it: the rules count every bomb of the window down (at most
// one per row going off in a turn; rules/obstacles.h), and one that reaches
// the end of its count blows up, which loses the round once its blast has
// played. Once the goals are met a bomb running out does nothing.
// Two bombs in different rows may run out in the same turn: the loss is
// reported once, and a second report while the round's end is already
// decided is ignored.
// Depends on the rules, the round's timers and the effect layouts.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/rules/obstacles.h"
#include "platform/io/tiled_map.h"

void BoardLayer::updateAllBombTime() {
    std::vector<int> ranOut = board::tickBombs(*grid_);
    showGrid();
    for (std::size_t i = 0; i < ranOut.size(); ++i) bombExplode();
}

void BoardLayer::bombExplode() {
    if (isTargetDone) return;
    board_art::playSound("sounds/effect_cell_bomb.ogg");
    // Over the middle of the shown rows, wherever the map has scrolled to.
    qv::Vec2 middle(columns * kCellSize / 2, (showBottomRow + showTopRow) * kCellSize / 2);
    qv::Vec2 at = convertToNodeSpace(tiledMap->convertToWorldSpace(middle));
    qv::Node* blast = board_art::playEffectOnce("effect/play_effect_daojishi_quanping_baozha.csb", this, at,
                                                kObstacleEffectDepth, [this] { cbBombExplodeEndAction(); });
    // No swap while the blast shows: the round is about to be lost.
    if (blast) blast->setTag(kBlockingEffectTag);
}

void BoardLayer::cbBombExplodeEndAction() {
    if (isGameOver) return;
    isGameOver = true;
    GameOver();
}
