// The countdown bombs' turn at a settled board after a player's move: each
// bomb of the shown rows counts down by one, and one that reaches the end of
// its count blows up, which loses the round once its blast has played. At
// most one bomb per row goes off in a turn; the bombs right of it in that
// row wait. Once the goals are met a bomb running out does nothing.
// Two bombs in different rows may run out in the same turn: the loss is
// reported once, and a second report while the round's end is already
// decided is ignored.
// Depends on the board's cells, the round's timers and the effect layouts.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "platform/io/tiled_map.h"

void BoardLayer::updateAllBombTime() {
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* bomb = cells[index(row, col)];
            if (!bomb || bomb->specilElement != ELE_BOMB) continue;
            if (bomb->bombTime <= 1) {
                bomb->updateBombTime(0);
                bombExplode(bomb);
                break;
            }
            bomb->updateBombTime(bomb->bombTime - 1);
        }
    }
}

void BoardLayer::bombExplode(GemCellEx*) {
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
