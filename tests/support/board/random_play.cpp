/*
 * Lists the swaps a board accepts, finds the second cell of a swap and checks a board at rest with
 * gtest expectations. legalSwaps and expectBoardWhole walk the same window: rows from
 * showBottomRow up to but not including showTopRow, and all columns. swappable, isSpecial and
 * isColourBombPair sort cells for legalSwaps, while the grid's own line judge decides the ordinary
 * swaps. liveRefs stands apart: it empties the caches and then counts objects, so that a test can
 * compare two counts.
 */
#include "random_play.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "board/rules/lines.h"
#include "board/rules/swaps.h"
#include "platform/base/ref.h"
#include "platform/io/bitmap_font.h"
#include "platform/io/tiled_map.h"
#include "platform/render/texture_cache.h"

namespace {

// A cell the player may drag: an ordinary piece, a star or a leaf, unlocked.
bool swappable(const GemCellEx* cell) {
    // The null test comes first because legalSwaps passes on whatever safeGetCell returned for a
    // neighbour.
    if (!cell || !cell->canSwap || cell->isLock) return false;
    ELE_TYPE role = cell->specilElement;
    return role == ELE_NORMAL || role == ELE_STAR || role == ELE_LEAF;
}

bool isSpecial(const GemCellEx* cell) {
    return cell->modifier != MODIFIER_NONE;
}

}  // namespace

// The order of the two cells does not matter, but neither may be null; legalSwaps calls this only
// after swappable has turned null away.
bool isColourBombPair(const GemCellEx* a, const GemCellEx* b) {
    auto isColorGem = [](const GemCellEx* cell) {
        // A range over the numeric order of ELE_TYPE with both ends included, so a kind inserted
        // between ELE_RED and ELE_BOMB would count as well.
        return cell->eleType >= ELE_RED && cell->eleType <= ELE_BOMB;
    };
    return (a->modifier == MODIFIER_HYPERCUBE && isColorGem(b)) ||
           (b->modifier == MODIFIER_HYPERCUBE && isColorGem(a));
}

std::vector<RandomSwap> legalSwaps(BoardLayer* board) {
    std::vector<RandomSwap> swaps;
    board::SwapJudge judge(board->grid());
    for (int row = board->showBottomRow; row < board->showTopRow; ++row) {
        for (int col = 0; col < board->columns; ++col) {
            GemCellEx* a = board->safeGetCell(row, col, false);
            // Looking only right and up meets a neighbouring pair once: (2, 3) and (2, 4) are
            // paired from (2, 3), not again from (2, 4).
            for (auto [dRow, dCol, there, back] :
                 {std::tuple(0, 1, DRAG_RIGHT, DRAG_LEFT), std::tuple(1, 0, DRAG_UP, DRAG_DOWN)}) {
                GemCellEx* b = board->safeGetCell(row + dRow, col + dCol, false);
                if (!swappable(a) || !swappable(b)) continue;
                // isSpecial and isColourBombPair read through both pointers, so this must stay
                // below the swappable test. Two special pieces, or a hypercube with a colour, need
                // no line.
                bool stands = isColourBombPair(a, b) || (isSpecial(a) && isSpecial(b)) ||
                              judge.makesLine(board->index(row, col), board->index(row + dRow, col + dCol));
                if (!stands) continue;
                swaps.push_back({row, col, there});
                // The same exchange seen from the other cell: (2, 3) to the right is also (2, 4)
                // to the left.
                swaps.push_back({row + dRow, col + dCol, back});
            }
        }
    }
    return swaps;
}

GemCellEx* swapPartner(const BoardLayer* board, const RandomSwap& s) {
    // Rows count upwards, so DRAG_DOWN from (2, 3) gives (1, 3).
    int dRow = s.direction == DRAG_UP ? 1 : s.direction == DRAG_DOWN ? -1 : 0;
    int dCol = s.direction == DRAG_RIGHT ? 1 : s.direction == DRAG_LEFT ? -1 : 0;
    return board->safeGetCell(s.row + dRow, s.col + dCol, false);
}

namespace {

// A cell takes every field of its piece when the board shows the grid.
void expectShowsItsPiece(const GemCellEx& cell, const board::Piece& piece, const std::string& what) {
    // Cell and piece share these field names except for kind and role, which are passed in. A
    // field left out of the tuple is not compared.
    auto fields = [](const auto& p, ELE_TYPE kind, ELE_TYPE role) {
        return std::tuple(kind, role, p.modifier, p.pendingModifier, p.removeType, p.bombTime, p.stoneType,
                          p.diamondType, p.hasDiamond, p.isLock, p.canSwap, p.canExplode, p.isMarked,
                          p.isInvincible, p.isExploded, p.isNewModifier, p.isExplodeRemove,
                          p.isColorBombSpecial);
    };
    EXPECT_TRUE(fields(cell, cell.eleType, cell.specilElement) == fields(piece, piece.kind, piece.role))
        << what << ": the cell at " << cell.row << "," << cell.col << " does not show its piece";
}

}  // namespace

void expectBoardWhole(const BoardLayer* board, const std::string& what) {
    // Collects window cells and glasses together, so a failed insert exposes an object held twice,
    // and the set later stands for all that the map should hold.
    std::set<const GemCellEx*> inSlots;
    for (int row = board->showBottomRow; row < board->showTopRow; ++row) {
        for (int col = 0; col < board->columns; ++col) {
            const GemCellEx* cell = board->safeGetCell(row, col, false);
            // A fatal failure leaves this function only; the caller goes on, with the remaining
            // checks skipped.
            ASSERT_NE(cell, nullptr) << what << ": slot " << row << "," << col << " is empty";
            EXPECT_TRUE(cell->row == row && cell->col == col)
                << what << ": the cell in slot " << row << "," << col << " thinks it is at " << cell->row
                << "," << cell->col;
            EXPECT_EQ(cell->getPosition(), BoardLayer::getGemPosition(row, col)) << what << " " << row << col;
            EXPECT_FLOAT_EQ(cell->getScale(), cell->cellScale) << what;
            EXPECT_TRUE(inSlots.insert(cell).second) << what << ": a cell in two slots";
            expectShowsItsPiece(*cell, *board->grid().shown(row, col), what);
        }
    }
    for (int index = 0; index < static_cast<int>(board->glassCells.size()); ++index) {
        const GemCellEx* glass = board->glassCells[index];
        if (!glass) continue;
        EXPECT_EQ(board->index(glass->row, glass->col), index) << what << ": glass out of its slot";
        EXPECT_TRUE(inSlots.insert(glass).second) << what << ": a glass in two slots";
    }
    EXPECT_FALSE(board::findCombo(board->grid())) << what << ": a line was left on the board";
    std::size_t onMap = 0;
    for (const qv::Node* child : board->tiledMap->getChildren()) {
        const auto* cell = dynamic_cast<const GemCellEx*>(child);
        if (!cell) continue;
        ++onMap;
        EXPECT_TRUE(inSlots.count(cell)) << what << ": a cell on the map is in no slot";
    }
    // The loop showed that the cells on the map are in slots; equal counts show the reverse. With
    // 64 cells and 3 glasses in slots, the map needs 67 such children.
    EXPECT_EQ(onMap, inSlots.size()) << what;
    EXPECT_FALSE(board->isBusy) << what;
    EXPECT_EQ(board->comboCount, 0) << what;
}

// The pool is drained first, since an object waiting there could still keep a texture in use. Call
// it when no autoreleased object is needed any more.
std::size_t liveRefs() {
    qv::AutoreleasePool::current().drain();
    qv::BitmapFont::removeAllFonts();
    qv::TextureCache::getInstance()->removeUnusedTextures();
    return qv::Ref::liveCount();
}
