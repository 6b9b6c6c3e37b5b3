// Two specials swapped together. Both are marked by the swap's dispatch
// (swapping.cpp), which then fires what is marked and starts the removal
// wave; here each pair adds its own sound, points and reach: two explosives
// blast a 5 × 5 square around each, two line pieces fire their lines, an
// explosive with a line piece clears three or four whole rows or columns,
// and two colour bombs clear the shown board without setting off the
// specials on it. A colour bomb with any coloured piece is color_bomb.cpp's.
// Depends on power_pieces.cpp (the effect chain) and scoring.cpp (the labels).
#include "board/board_art.h"
#include "board/board_layer.h"
#include "platform/io/tiled_map.h"

namespace {

constexpr int kTwoBlastsPoints = 1100;
constexpr int kTwoLinesPoints = 500;
constexpr int kBlastAndLinePoints = 1000;
constexpr int kTwoColourBombsPoints = 5000;
constexpr int kBoardBlastDepth = 6;

bool isLinePiece(const GemCellEx* cell) {
    return cell->modifier == MODIFIER_ROW_REMOVE || cell->modifier == MODIFIER_COLUMN_REMOVE;
}

}  // namespace

void BoardLayer::addPairPoints(GemCellEx* first, int points) {
    score += points;
    showCellScore(first, points);
}

void BoardLayer::explodeSpecialPair(GemCellEx* first, GemCellEx* second) {
    auto either = [&](GemCellModifier m) { return first->modifier == m || second->modifier == m; };
    auto both = [&](GemCellModifier m) { return first->modifier == m && second->modifier == m; };
    int r1 = first->row, c1 = first->col, r2 = second->row, c2 = second->col;
    if (both(MODIFIER_EXPLOSIVE)) {
        addPairPoints(first, kTwoBlastsPoints);
        blastTwoSquares(first, second);
    } else if (isLinePiece(first) && isLinePiece(second)) {
        // Each fires its own line when the marked pieces go off.
        board_art::playSound("sounds/sound_destroy_line_line.ogg");
        addPairPoints(first, kTwoLinesPoints);
    } else if (either(MODIFIER_EXPLOSIVE) && isLinePiece(first) != isLinePiece(second)) {
        board_art::playSound("sounds/20bomb_line.ogg");
        addPairPoints(first, kBlastAndLinePoints);
        if (either(MODIFIER_ROW_REMOVE)) {
            desertRowOrColCrush(r1 + 1, c1, COMBO_ROW);
            desertRowOrColCrush(r1 - 1, c1, COMBO_ROW);
            if (r1 != r2) {
                desertRowOrColCrush(r2 + 1, c2, COMBO_ROW);
                desertRowOrColCrush(r2 - 1, c2, COMBO_ROW);
            }
        } else {
            desertRowOrColCrush(r1, c1 - 1, COMBO_COLUMN);
            desertRowOrColCrush(r1, c1 + 1, COMBO_COLUMN);
            if (c1 != c2) {
                desertRowOrColCrush(r2, c2 - 1, COMBO_COLUMN);
                desertRowOrColCrush(r2, c2 + 1, COMBO_COLUMN);
            }
        }
    } else if (both(MODIFIER_HYPERCUBE)) {
        board_art::playSound("sounds/sound_destroy_same_same.ogg");
        addPairPoints(first, kTwoColourBombsPoints);
        clearShownBoard();
    }
}

// Each explosive blasts its 3 × 3 square, then the ring around it that
// makes a 5 × 5 square: the left column, the top row, the bottom row, the
// right column.
void BoardLayer::blastTwoSquares(GemCellEx* first, GemCellEx* second) {
    explodeGem(first->row, first->col, REMOVE_EXPLOSIVE);
    second->isExploded = false;
    explodeGem(second->row, second->col, REMOVE_EXPLOSIVE);
    for (const GemCellEx* piece : {first, second}) {
        int r = piece->row, c = piece->col;
        for (int dRow = -2; dRow <= 2; ++dRow) explodeGem(r + dRow, c - 2, REMOVE_EXPLOSIVE);
        for (int dCol = -1; dCol <= 1; ++dCol) explodeGem(r + 2, c + dCol, REMOVE_EXPLOSIVE);
        for (int dCol = -1; dCol <= 2; ++dCol) explodeGem(r - 2, c + dCol, REMOVE_EXPLOSIVE);
        for (int dRow = -1; dRow <= 2; ++dRow) explodeGem(r + dRow, c + 2, REMOVE_EXPLOSIVE);
    }
}

// Everything removable in view goes as a line-up would take it: its
// specials do not fire, and nothing beside it is hit.
void BoardLayer::clearShownBoard() {
    for (int row = showBottomRow; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            GemCellEx* cell = cells[index(row, col)];
            if (!cell || cell->eleType < ELE_RED || cell->eleType > ELE_GAP2_MARK ||
                cell->eleType == ELE_GAP2 || !cell->canExplode)
                continue;
            cell->isMarked = cell->isExploded = cell->isExplodeRemove = true;
            cell->removeType = REMOVE_MATCH;
            cell->isInvincible = false;
        }
    }
    // The middle of the shown rows, in the board layer's space.
    qv::Vec2 middle((columns * kCellSize) / 2, (showBottomRow + showTopRow) * kCellSize / 2);
    board_art::playEffectOnce("effect/play_effect_daojishi_quanping_baozha.csb", this,
                              convertToNodeSpace(tiledMap->convertToWorldSpace(middle)), kBoardBlastDepth);
}

// The cell there becomes a line piece of the direction (it fires in the
// following markExplosions), and its line is swept from it. A cell that
// cannot carry a special (an obstacle, a colour bomb, a leaf) is hit like
// the rest of the line instead. So is a locked piece, which only loses its
// lock as it does wherever an effect reaches it: it is hit once, not by
// both halves of its column, or the second hit would take it.
void BoardLayer::desertRowOrColCrush(int row, int col, ComboDirection dir) {
    GemCellRemoveType type = dir == COMBO_ROW ? REMOVE_ROW : REMOVE_COLUMN;
    GemCellEx* start = safeGetCell(row, col, false);
    bool locked = start && start->isLock;
    if (start && isColorGem(start) && !locked) {
        start->modifier = dir == COMBO_ROW ? MODIFIER_ROW_REMOVE : MODIFIER_COLUMN_REMOVE;
        start->removeType = type;
        start->isMarked = true;
    } else if (start && (dir == COMBO_ROW || locked)) {
        explodeGem(row, col, type);  // the column sweeps below start at the cell itself
    }
    if (dir == COMBO_ROW) {
        sweepLine(row, col, 0, -1, type, 1);
        sweepLine(row, col, 0, 1, type, 1);
    } else {
        sweepLine(row, col, -1, 0, type, locked ? 1 : 0);
        sweepLine(row, col, 1, 0, type, locked ? 1 : 0);
    }
}
