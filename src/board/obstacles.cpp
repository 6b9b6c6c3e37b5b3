// Obstacles, as far as the cascade needs them today: a lock comes off a
// piece. Not here yet (the obstacles work completes this file): stone and
// cloud hits, the glass effect, the effect and sound of an unlocking, the
// bombs' and the viruses' turns. Until then stones and clouds take no damage,
// bombs do not count down and viruses do not spread.
#include "board/board_layer.h"

// Not yet: the hit, its effect and points, and the stone going at its last hit.
void BoardLayer::judgeStoneCellTimes(GemCellEx*, qv::FiniteTimeAction*) {}

// Not yet: the hit, its points, the diamond's goal and the cloud going at its last hit.
void BoardLayer::judgeDiamondCloudCellTimes(GemCellEx*, qv::FiniteTimeAction*) {}

// Not yet: the ice effect and its sound (the layers themselves break in the cascade).
void BoardLayer::glassCrushEffect(GemCellEx*) {}

// The piece stays on the board, unlocked; a locked leaf keeps its lock.
// The unlocking effect and sound are still to come.
void BoardLayer::deleteSpecileGem(GemCellEx* cell) {
    if (cell->specilElement != ELE_LEAF) cell->setIsLock(false);
    cell->removeType = REMOVE_DEFAULT;
    cell->isMarked = false;
}

// Not yet: every countdown bomb ticks, and one running out loses the round.
void BoardLayer::updateAllBombTime() {}

// Not yet: one piece next to a virus or a virus source turns into a virus.
void BoardLayer::produceVirusGem() {}
