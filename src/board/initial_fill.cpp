// The level's colours, the initial fill without ready lines, and the spawn
// points where new pieces enter. Colours and the fill draw from the 48-bit
// generator, seeded with the clock (seconds) at each fill.
#include <algorithm>

#include "board/board_layer.h"
#include "board/rules/fall.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/base/random.h"

namespace {

// Re-rolls of one square's colour before the fill accepts a line; with a
// single fitting colour among five, 64 draws all miss it once in a million.
constexpr int kMaxRerolls = 64;

// Whether `colour` at (row, col) would complete a line of three with the
// pieces already placed around it, on the whole board.
bool formsLine(const board::Grid& grid, int row, int col, ELE_TYPE c) {
    auto is = [&](int r, int k) { return grid.kindAt(r, k) == c; };
    return (is(row, col - 1) && is(row, col - 2)) || (is(row, col + 1) && is(row, col - 1)) ||
           (is(row, col + 1) && is(row, col + 2)) || (is(row - 1, col) && is(row - 2, col)) ||
           (is(row + 1, col) && is(row - 1, col)) || (is(row + 1, col) && is(row + 2, col));
}

}  // namespace

int BoardLayer::randomBelowLcg(int range) {
    return static_cast<int>(qv::Lcg48::shared().next() % range);
}

void BoardLayer::addColorToVector(ELE_TYPE e) {
    if (e < ELE_RED || e > ELE_PINK) return;
    if (std::find(colorItems.begin(), colorItems.end(), e) == colorItems.end()) colorItems.push_back(e);
}

void BoardLayer::setColorItems() {
    while (static_cast<int>(colorItems.size()) < colorCount) {
        addColorToVector(static_cast<ELE_TYPE>(ELE_RED + randomBelowLcg(6)));
    }
}

ELE_TYPE BoardLayer::getColorFromColorItems() {
    if (colorCount < 1 || static_cast<int>(colorItems.size()) < colorCount) return ELE_NONE;
    return colorItems[randomBelowLcg(colorCount)];
}

void BoardLayer::chooseFillColour(board::Piece& gem, bool& reportedStuck) {
    int slot = slotOf(gem.id);
    int row = grid_->rowOf(slot), col = grid_->colOf(slot);
    for (int tries = 0; formsLine(*grid_, row, col, gem.kind); ++tries) {
        if (tries == kMaxRerolls) {
            // Too few colours, or pre-placed pairs that forbid every colour: keep the line.
            if (!reportedStuck) {
                qv::log("level %d: no colour avoids a line at row %d, column %d; the fill keeps one", level,
                        row, col);
                reportedStuck = true;
            }
            return;
        }
        ELE_TYPE colour = getColorFromColorItems();
        gem.kind = colour == ELE_NONE ? ELE_RED : colour;
    }
}

void BoardLayer::resetBoard() {
    qv::Lcg48::shared().seed(qv::Clock::nowSeconds());
    bool reportedStuck = false;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            if (!comparePos(index(row, col))) continue;
            chooseFillColour(createBlock(row, col), reportedStuck);
        }
    }
    showGrid();
    setDataForCreateCellV();
}

bool BoardLayer::comparePos(int position) {
    auto it = std::find(presetIndexes.begin(), presetIndexes.end(), position);
    if (it == presetIndexes.end()) return true;
    presetIndexes.erase(it);
    return false;
}

void BoardLayer::setDataForCreateCellV() {
    createCellPosList = board::spawnPoints(*grid_);
}
