// What the tests of special pieces share: the board's marks as a picture
// ("x" for a cell the wave will take, "." for any other), the moment a
// swap's first wave has marked what it takes, sounds counted, and a host of
// a chosen application level (some effects show only above level 10).
//
//   BoardLayer* board = startBoard({{"r= r=", "b g"}, {{"moves", 5}}});
//   swapToFiring(board, 1, 0, DRAG_RIGHT);
//   EXPECT_THAT(marks(board), ElementsAre("x x", ". ."));
#pragma once

#include <string>
#include <vector>

#include "board/rules/reach.h"
#include "play_fixture.h"

class SpecialsTest : public PlayTest {
protected:
    void TearDown() override;

    // The host answers getAppLevel with `level` for boards built from now on.
    void useAppLevel(int level);
    // The shown rows, top first: "x" marked, "." not, "_" an empty slot.
    std::vector<std::string> marks(const BoardLayer* board) const;
    // Drags the cell and runs time to within the firing wait of the swap's
    // first wave: its cells are marked, nothing is removed yet.
    SwapOutcome swapToFiring(BoardLayer* board, int row, int col, DragDirection d);
    // How often the board played `sound` so far.
    long played(const std::string& sound) const;
    // The cells of the shown rows with the given kind.
    std::vector<GemCellEx*> cellsOf(const BoardLayer* board, ELE_TYPE kind) const;
    // The grid of a level as its round starts (the board is gone again).
    board::Grid gridOf(const LevelPicture& level, int number = 1);
    // The rules' effect chain over `grid`; a colour bomb it sets off goes off on `colour`.
    static board::EffectChain chainOn(board::Grid& grid, ELE_TYPE colour = ELE_RED);
};
