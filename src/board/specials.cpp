// Special pieces as far as matching and the cascade need them today: a
// special that fires is marked and removed with its own remove type, a new
// special shows its picture 0.2 s after it is made, and a removed cell
// leaves the board. Not here yet (the specials work completes this file):
// the reach of each special (the 3 × 3 blast, the row and column sweeps,
// colour bombs reached by an effect), the creation, firing and removal
// effects with their sounds, the idle aura, the points of fired specials,
// what two specials swapped together do, and the colour-bomb sequences.
#include "board/board_layer.h"
#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"

namespace {

constexpr float kFiringDelay = 0.32f;
constexpr double kNewPictureDelay = 0.2;

}  // namespace

// The effect chain from one cell. Today it hits the cell itself only: its
// own effect does not spread to the cells in its reach.
void BoardLayer::explodeGem(int row, int col, GemCellRemoveType type) {
    GemCellEx* cell = safeGetCell(row, col, false);
    if (!cell || !cell->canExplode || cell->isExploded || cell->isInvincible) return;
    if (cell->isLock) {
        // A locked cell only loses its lock; its own special does not go off.
        deleteSpecileGem(cell);
        return;
    }
    cell->isExploded = true;
    if (!cell->isMarked) {
        cell->isMarked = true;
        cell->isExplodeRemove = true;  // reached by an effect, not lined up
    }
    cell->removeType =
        cell->modifier != MODIFIER_NONE ? static_cast<GemCellRemoveType>(cell->modifier) : type;
}

// The wait before a removal wave: 0.32 s when a row, column or explosive
// special fires in it, so that its effect shows first. Today it only
// decides the wait; the effects, their sounds and points are still to come.
float BoardLayer::beforeExplosiveAction() {
    for (const GemCellEx* cell : cells) {
        if (!cell || !cell->isMarked || cell->isInvincible || cell->specilElement == ELE_GAP) continue;
        bool line = (cell->removeType == REMOVE_ROW && cell->modifier == MODIFIER_ROW_REMOVE) ||
                    (cell->removeType == REMOVE_COLUMN && cell->modifier == MODIFIER_COLUMN_REMOVE);
        bool blast = cell->removeType == REMOVE_EXPLOSIVE && cell->modifier == MODIFIER_EXPLOSIVE &&
                     cell->specilElement == ELE_NORMAL && !cell->isLock;
        if (line || blast) return kFiringDelay;
    }
    return 0;
}

// A cell becoming special loses its lock and shows its new picture 0.2 s
// later. Its creation effect, sound and idle aura are still to come.
void BoardLayer::cbChangeGemModifierAction(GemCellEx* cell) {
    if (cell->isLock) deleteSpecileGem(cell);
    cell->runAction(qv::Sequence::create(
        {qv::DelayTime::create(kNewPictureDelay),
         qv::CallFunc::create([](qv::Node* node) { static_cast<GemCellEx*>(node)->updateTex(); })}));
}

// Takes a removed cell off the board, for now without its removal effect.
void BoardLayer::cellNormalCrushEffect(GemCellEx* cell) {
    cell->removeFromParent();
}

// The colour-bomb sequence is still to come. Until then the bomb stays, and
// the swap resolves like an ordinary one: a line it made is cleared.
void BoardLayer::explode5Xiao(ELE_TYPE, GemCellEx*, GemCellEx*) {
    removeAll();
}

// The effects of special pairs are still to come: both pieces fire their
// own specials in the wave that follows, and nothing more.
void BoardLayer::explodeSpecialPair(GemCellEx*, GemCellEx*) {}

void BoardLayer::onGemExplosiveModifier(GemCellEx* cell) {
    if (cell) cell->setGemRemoveTypeBaseModifer();
}

void BoardLayer::onGemRowRemoveModifier(GemCellEx* cell) {
    if (cell) cell->setGemRemoveTypeBaseModifer();
}

void BoardLayer::onGemColumnRemoveModifier(GemCellEx* cell) {
    if (cell) cell->setGemRemoveTypeBaseModifer();
}

void BoardLayer::onGemHypercubeModifier(GemCellEx* cell) {
    if (cell) cell->setGemRemoveTypeBaseModifer();
}
