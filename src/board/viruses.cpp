// The viruses' turn at a settled board: at most one piece next to a virus
// source, or else next to a virus, turns into a virus. Plain pieces are
// taken before specials, and a source's neighbours before a virus's; a
// source with only specials around it spreads only when viruses are on the
// board. The piece turns when the spread effect, pointing away from where it
// came from, has played; until then it is an ordinary piece.
// Depends on the board's cells and the effect layouts.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "platform/base/ref.h"

namespace {

constexpr int kIdleAuraTag = 16777233;  // a special's looping aura

}  // namespace

// The unlocked ordinary pieces below, above, left of and right of each cell of `from`, in order.
void BoardLayer::collectVirusCandidates(const std::vector<GemCellEx*>& from, std::vector<GemCellEx*>& plain,
                                        std::vector<GemCellEx*>& special) const {
    static constexpr int kSides[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const GemCellEx* cell : from) {
        for (const auto& side : kSides) {
            GemCellEx* n = safeGetCell(cell->row + side[0], cell->col + side[1], false);
            if (!n || n->specilElement != ELE_NORMAL || n->isLock) continue;
            (n->modifier == MODIFIER_NONE ? plain : special).push_back(n);
        }
    }
}

void BoardLayer::produceVirusGem() {
    std::vector<GemCellEx*> sources, viruses;
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* cell = cells[index(row, col)];
            if (cell && cell->specilElement == ELE_VIRUS_MAKER) sources.push_back(cell);
            if (cell && cell->specilElement == ELE_VIRUS) viruses.push_back(cell);
        }
    }
    std::vector<GemCellEx*> plain, special;
    collectVirusCandidates(sources, plain, special);
    if (plain.empty() && !viruses.empty()) collectVirusCandidates(viruses, plain, special);
    if (!plain.empty()) {
        cellChangeToVirus(plain.front());
    } else if (!viruses.empty() && !special.empty()) {
        cellChangeToVirus(special.front());
    }
}

// The effect is drawn spreading from the left; it is turned to come from
// the neighbouring source (else virus) above, below, left or right.
float BoardLayer::virusSpreadRotation(const GemCellEx* cell) const {
    static constexpr int kSides[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};  // above, below, left, right
    static constexpr float kRotations[4] = {90, -90, 0, -180};
    for (ELE_TYPE from : {ELE_VIRUS_MAKER, ELE_VIRUS}) {
        for (int side = 0; side < 4; ++side) {
            const GemCellEx* n = safeGetCell(cell->row + kSides[side][0], cell->col + kSides[side][1], false);
            if (n && n->specilElement == from) return kRotations[side];
        }
    }
    return 0;
}

void BoardLayer::cellChangeToVirus(GemCellEx* cell) {
    ++virusSpreadsRunning;
    qv::RefPtr<GemCellEx> piece(cell);
    qv::Node* effect = playEffectOnCell("effect/play_effect_bingdukuosan.csb", cell, [this, piece] {
        --virusSpreadsRunning;
        piece->eleType = ELE_VIRUS;
        piece->setSpecilElement(ELE_VIRUS);
        piece->removeChildByTag(kIdleAuraTag);
    });
    if (effect) effect->setRotation(virusSpreadRotation(cell));
    board_art::playSound("sounds/effect_bingdu_manyan.ogg");
}
