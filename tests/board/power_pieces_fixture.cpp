/*
 * Helpers that drive a board and read back what happened. Time moves only through swapToFiring;
 * the readers look at the board or the sound record as it stands, so they belong after it. The
 * installed host is global state, set before a board is built and cleared at teardown.
 */
#include "power_pieces_fixture.h"

#include <algorithm>
#include <memory>

#include "services/host.h"
#include "services/recording_host.h"

void SpecialsTest::TearDown() {
    Host::install(nullptr);
    PlayTest::TearDown();
}

void SpecialsTest::useAppLevel(int level) {
    // The level is set before the install because the move leaves this pointer null.
    auto host = std::make_unique<RecordingHost>();
    host->appLevel = level;
    Host::install(std::move(host));
}

std::vector<std::string> SpecialsTest::marks(const BoardLayer* board) const {
    return markRows(board->grid());
}

board::Grid SpecialsTest::gridOf(const LevelPicture& level, int number) {
    BoardLayer* board = startBoard(level, number);
    EXPECT_NE(board, nullptr);
    // EXPECT_NE records a failure but carries on, so this return prevents a null dereference.
    if (!board) return {};
    board::Grid grid = board->grid();
    board->removeFromParent();
    return grid;
}

board::EffectChain SpecialsTest::chainOn(board::Grid& grid, ELE_TYPE colour) {
    return board::EffectChain(grid, [colour] { return colour; }, {});
}

SwapOutcome SpecialsTest::swapToFiring(BoardLayer* board, int row, int col, DragDirection d) {
    SwapOutcome outcome = move_player::dragCell(*board, row, col, d);
    advance(0.25);  // the 0.2 s swap, then into the wait before the wave
    return outcome;
}

long SpecialsTest::played(const std::string& sound) const {
    std::vector<std::string> effects = effectsPlayed();
    return std::count(effects.begin(), effects.end(), sound);
}

std::vector<GemCellEx*> SpecialsTest::cellsOf(const BoardLayer* board, ELE_TYPE kind) const {
    std::vector<GemCellEx*> found;
    // The top bound is exclusive: bounds 1 and 5 search rows 1 to 4.
    for (int row = board->showBottomRow; row < board->showTopRow; ++row) {
        for (int col = 0; col < board->columns; ++col) {
            GemCellEx* cell = board->safeGetCell(row, col, false);
            if (cell && cell->eleType == kind) found.push_back(cell);
        }
    }
    return found;
}
