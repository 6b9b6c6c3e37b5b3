// The viruses' turn at a settled board, as the board plays it: the rules
// pick the piece (rules/obstacles.h); it turns when the spread effect,
// pointing away from where it came from, has played; until then it is an
// ordinary piece.
// Depends on the rules and the effect layouts.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/rules/obstacles.h"

void BoardLayer::produceVirusGem() {
    int target = board::virusSpreadTarget(*grid_);
    if (target >= 0) cellChangeToVirus(grid_->at(target).id);
}

// The effect is drawn spreading from the left; it is turned to come from
// the neighbouring source (else virus) above, below, left or right.
float BoardLayer::virusSpreadRotation(int slot) const {
    auto [dRow, dCol] = board::virusSpreadFrom(*grid_, slot);
    if (dRow) return dRow > 0 ? 90 : -90;  // from above, from below
    return dCol > 0 ? -180 : 0;            // from the right, from the left
}

void BoardLayer::cellChangeToVirus(int id) {
    ++virusSpreadsRunning;
    GemCellEx* cell = pictureOf(id);
    qv::RefPtr<GemCellEx> piece(cell);
    qv::Node* effect = playEffectOnCell("effect/play_effect_bingdukuosan.csb", cell, [this, piece, id] {
        --virusSpreadsRunning;
        // A piece that left the board meanwhile turns in looks only.
        int slot = slotOf(id);
        if (slot >= 0) board::turnIntoVirus(grid_->at(slot));
        piece->eleType = ELE_VIRUS;
        piece->setSpecilElement(ELE_VIRUS);
        piece->removeChildByTag(kIdleAuraTag);
        if (slot >= 0) showGrid();
    });
    if (effect) effect->setRotation(virusSpreadRotation(slotOf(id)));
    board_art::playSound("sounds/effect_bingdu_manyan.ogg");
}
