// The level's colours, the initial fill without ready lines, the random
// plain gem of the boosters, and the spawn points where new cells enter.
// Colours and the fill draw from the 48-bit generator, seeded with the clock
// (seconds) at each fill.
#include <algorithm>
#include <set>

#include "board/board_layer.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"

namespace {

// Re-rolls of one square's colour before the fill accepts a line; with a
// single fitting colour among five, 64 draws all miss it once in a million.
constexpr int kMaxRerolls = 64;

int randomBelow(int range) {
    return qv::Lcg48::shared().next() % range;
}

}  // namespace

void BoardLayer::addColorToVector(ELE_TYPE e) {
    if (e < ELE_RED || e > ELE_PINK) return;
    if (std::find(colorItems.begin(), colorItems.end(), e) == colorItems.end()) colorItems.push_back(e);
}

void BoardLayer::setColorItems() {
    while (static_cast<int>(colorItems.size()) < colorCount) {
        addColorToVector(static_cast<ELE_TYPE>(ELE_RED + randomBelow(6)));
    }
}

ELE_TYPE BoardLayer::getColorFromColorItems() {
    if (colorCount < 1 || static_cast<int>(colorItems.size()) < colorCount) return ELE_NONE;
    return colorItems[randomBelow(colorCount)];
}

bool BoardLayer::formsLine(int row, int col, ELE_TYPE c) const {
    auto is = [&](int r, int k) { return safeGetCellType(r, k) == c; };
    return (is(row, col - 1) && is(row, col - 2)) || (is(row, col + 1) && is(row, col - 1)) ||
           (is(row, col + 1) && is(row, col + 2)) || (is(row - 1, col) && is(row - 2, col)) ||
           (is(row + 1, col) && is(row - 1, col)) || (is(row + 1, col) && is(row + 2, col));
}

void BoardLayer::chooseFillColour(GemCellEx* gem, bool& reportedStuck) {
    for (int tries = 0; formsLine(gem->row, gem->col, gem->eleType); ++tries) {
        if (tries == kMaxRerolls) {
            // Too few colours, or pre-placed pairs that forbid every colour: keep the line.
            if (!reportedStuck) {
                qv::log("level %d: no colour avoids a line at row %d, column %d; the fill keeps one", level,
                        gem->row, gem->col);
                reportedStuck = true;
            }
            return;
        }
        ELE_TYPE colour = getColorFromColorItems();
        gem->setElementTexture(colour == ELE_NONE ? ELE_RED : colour);
    }
}

void BoardLayer::resetBoard() {
    qv::Lcg48::shared().seed(qv::Clock::nowSeconds());
    bool reportedStuck = false;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            if (!comparePos(index(row, col))) continue;
            GemCellEx* gem = createBlock(row, col, 0);
            gem->setPosition(getGemPosition(row, col));
            chooseFillColour(gem, reportedStuck);
        }
    }
    setDataForCreateCellV();
}

bool BoardLayer::comparePos(int position) {
    auto it = std::find(presetIndexes.begin(), presetIndexes.end(), position);
    if (it == presetIndexes.end()) return true;
    presetIndexes.erase(it);
    return false;
}

void BoardLayer::setDataForCreateCellV() {
    createCellPosList.clear();
    for (int col = 0; col < columns; ++col) {
        for (int row = showTopRow - 1; row >= showBottomRow; --row) {
            GemCellEx* cell = cells[index(row, col)];
            if (!cell) continue;
            if (cell->specilElement == ELE_GAP) continue;
            createCellPosList.push_back({index(row, col), 1, ELE_NONE});
            break;
        }
    }
}

GemCellEx* BoardLayer::getOnoNormalGem() {
    return drawShownPiece(true);
}

// Draws a column, then a shown row, until the piece there fits. Each
// position is looked at once at most, so a window without such a piece
// answers null instead of drawing for ever.
GemCellEx* BoardLayer::drawShownPiece(bool withoutSpecial) {
    int windowSize = configMapItem.row * columns;
    std::set<int> tried;
    while (static_cast<int>(tried.size()) < windowSize) {
        int col = randomBelow(columns);
        int row = showBottomRow + randomBelow(configMapItem.row);
        tried.insert(index(row, col));
        GemCellEx* cell = safeGetCell(row, col, true);
        if (isUsablePiece(cell) && (!withoutSpecial || cell->modifier == MODIFIER_NONE)) return cell;
    }
    return nullptr;
}
