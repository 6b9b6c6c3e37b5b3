// The move search, the idle hint and the reshuffle: which pairs count as a
// move, what the hint pulses and when, the shuffle of a board without moves
// (what it moves and what it never does) and the loss at the fifth failed
// check in a row, and the clocks running again after extra moves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/rules/obstacles.h"
#include "board/rules/picks.h"
#include "board/rules/swaps.h"
#include "platform/base/random.h"
#include "play_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

constexpr const char* kShuffleSound = "sounds/game_shuffle.ogg";

// Gems and stones in turn: nothing movable stands next to anything movable.
const std::vector<std::string> kNoMoveEver = {"r X g X", "X b X y", "g X r X", "X y X b"};

class MoveSearchTest : public PlayTest {
protected:
    static bool pulsing(const GemCellEx* cell) { return cell->getScale() > cell->cellScale * 1.001f; }
    std::vector<int> pulsingCells(const BoardLayer* board) const {
        std::vector<int> found;
        for (std::size_t i = 0; i < board->cells.size(); ++i) {
            if (board->cells[i] && pulsing(board->cells[i])) found.push_back(static_cast<int>(i));
        }
        return found;
    }
    long shuffles() const {
        std::vector<std::string> effects = effectsPlayed();
        return std::count(effects.begin(), effects.end(), kShuffleSound);
    }
};

TEST_F(MoveSearchTest, WhatCountsAsAMove) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int shownRows;
        bool found;
        int moveRow, moveCol;                    // the cell that moves; -1: a pair (1000)
        std::pair<int, int> partnerA, partnerB;  // (row, col)
    } cases[] = {
        {"a swap that lines up three: the cell that moves and the two it joins",
         {"g b y", "y r g", "r b r"},
         3,
         true,
         1,
         1,
         {0, 0},
         {0, 2}},
        {"a colour bomb beside a gem, with nothing to line up",
         {"X X X", "X H b", "X X X"},
         3,
         true,
         -1,
         -1,
         {1, 1},
         {1, 2}},
        {"two row pieces side by side, with nothing to line up",
         {"X X X", "X r= b=", "X X X"},
         3,
         true,
         -1,
         -1,
         {1, 1},
         {1, 2}},
        {"a line that needs a cell of a row out of view",
         {"X X X", "X X X", "r b r", "X r X"},
         3,
         false,
         0,
         0,
         {0, 0},
         {0, 0}},
        {"stones and gems that never meet", kNoMoveEver, 4, false, 0, 0, {0, 0}, {0, 0}},
        {"a countdown bomb that would line up, though no swap can move it",
         {"X b X", "X y b@", "X b X"},
         3,
         false,
         0,
         0,
         {0, 0},
         {0, 0}},
    };
    int level = 1;
    for (const auto& c : cases) {
        BoardLayer* board = startBoard({c.rows, {{"moves", 5}, {"row", c.shownRows}}}, level++);
        ASSERT_NE(board, nullptr) << c.what;
        std::vector<ShowHintData> moves = board::possibleMoves(board->grid());
        EXPECT_EQ(!moves.empty(), c.found) << c.what;
        int move = -1;
        EXPECT_EQ(board->hasPossibleCombos(&move), c.found) << c.what;
        if (!c.found) {
            EXPECT_EQ(move, -1) << c.what;  // nothing changes
            EXPECT_EQ(board->hintIndexA, -1) << c.what;
        } else {
            int expected = c.moveRow < 0 ? ShowHintData::kPairMove : board->index(c.moveRow, c.moveCol);
            EXPECT_EQ(move, expected) << c.what;
            EXPECT_THAT((std::vector<int>{board->hintIndexA, board->hintIndexB}),
                        UnorderedElementsAre(board->index(c.partnerA.first, c.partnerA.second),
                                             board->index(c.partnerB.first, c.partnerB.second)))
                << c.what;
        }
        board->removeFromParent();
    }
}

// Every move of a board, in the order of the search: each piece with the one
// to its right, then the one above, rows upward. The partners are those of
// the last pattern that holds (two before, one each side, two after), and
// where both pieces of a pair end in a line the upper or right one's line
// names the move. Pairs of one kind exchange nothing and make no line here.
TEST_F(MoveSearchTest, EveryMoveInTheOrderOfTheSearch) {
    BoardLayer* board = startBoard({{"r g r b", "g r g g", "b b r b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board::Grid grid = board->grid();
    auto at = [&](int row, int col) { return grid.index(row, col); };
    const std::vector<ShowHintData> all = {
        {at(0, 3), at(0, 0), at(0, 1)},  // blue to (0,2): the two before it
        {at(1, 0), at(1, 2), at(1, 3)},  // green to (1,1): the two after it
        {at(1, 1), at(0, 2), at(2, 2)},  // red to (1,2): one on each side, down
        {at(1, 1), at(2, 0), at(2, 2)},  // up: green lines up at (1,1), red at (2,1), which wins
    };
    EXPECT_EQ(board::possibleMoves(grid), all);
    // A search right after another one sees only its own board: with the
    // two blues of the first move gone, that move goes, and no other changes.
    grid.at(at(0, 0)) = {};
    grid.at(at(0, 1)) = {};
    EXPECT_EQ(board::possibleMoves(grid), std::vector<ShowHintData>(all.begin() + 1, all.end()));
    // With a line of four greens already standing, a pair of one kind on it
    // exchanges nothing and leaves the line: a move.
    grid.at(at(1, 1)).kind = ELE_GREEN;
    EXPECT_EQ(board::possibleMoves(grid), (std::vector<ShowHintData>{
                                              {at(1, 0), at(1, 2), at(1, 3)},
                                              {at(1, 1), at(1, 1), at(1, 3)},
                                              {at(2, 1), at(1, 2), at(1, 3)},  // the green above it
                                              {at(1, 2), at(1, 1), at(1, 2)},
                                          }));
}

// A special that a virus takes keeps its special, but no swap moves a virus:
// beside another special it is no move, and the board shuffles.
TEST_F(MoveSearchTest, ASpecialTakenByAVirusMakesNoPairWithItsNeighbour) {
    BoardLayer* board = startBoard({{"X X X", "X r= b|", "X X X"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board::Grid grid = board->grid();
    ASSERT_FALSE(board::possibleMoves(grid).empty());
    board::Piece& taken = grid.at(grid.index(1, 2));
    board::turnIntoVirus(taken);  // what the end of a virus spread leaves
    ASSERT_EQ(taken.modifier, MODIFIER_COLUMN_REMOVE);
    EXPECT_TRUE(board::possibleMoves(grid).empty());
}

TEST_F(MoveSearchTest, TheHintPulsesAfterFourIdleSecondsAndATouchPutsItOff) {
    BoardLayer* board = startBoard({{"g b y", "y r g", "r b r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    advance(3.9);
    EXPECT_THAT(pulsingCells(board), IsEmpty());
    advance(0.2);
    EXPECT_THAT(pulsingCells(board),
                UnorderedElementsAre(board->index(1, 1), board->index(0, 0), board->index(0, 2)));
    advance(1);  // two pulses, then rest
    EXPECT_THAT(pulsingCells(board), IsEmpty());

    // The count starts again with each hint, and with a touch: two seconds
    // after the hint, a touch puts the next one off by four seconds.
    advance(2);
    touchBegin(canvasPoint(board, 2, 2));
    touchEnd(canvasPoint(board, 2, 2));
    advance(3.8);
    EXPECT_THAT(pulsingCells(board), IsEmpty());
    advance(0.4);
    EXPECT_FALSE(pulsingCells(board).empty());
}

TEST_F(MoveSearchTest, ATouchStopsAPulseAndLeavesTheCellAtItsSize) {
    BoardLayer* board = startBoard({{"g b y", "y r g", "r b r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    advance(4.1);
    ASSERT_FALSE(pulsingCells(board).empty());
    touchBegin(canvasPoint(board, 1, 1));
    EXPECT_THAT(pulsingCells(board), IsEmpty());
    EXPECT_EQ(board->selectedGem, board->safeGetCell(1, 1, true));  // the pulse did not block the touch
    touchEnd(canvasPoint(board, 1, 1));
}

TEST_F(MoveSearchTest, TheOnlyMoveOfAColourBombPulsesItAndItsGemAlone) {
    BoardLayer* board = startBoard({{"X X X", "X H b", "X X X"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    advance(4.1);
    EXPECT_THAT(pulsingCells(board), UnorderedElementsAre(board->index(1, 1), board->index(1, 2)));
}

TEST_F(MoveSearchTest, ABoardWithoutMovesIsShuffledEverySecondAndLostAtTheFifthTry) {
    BoardLayer* board = startBoard({kNoMoveEver, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    advance(0.9);
    EXPECT_EQ(shuffles(), 0);
    advance(0.2);
    EXPECT_EQ(shuffles(), 1);
    EXPECT_TRUE(board->isRefreshing);
    advance(1.0);
    EXPECT_EQ(shuffles(), 2);
    advance(2.5);  // 4.6 s
    EXPECT_EQ(shuffles(), 4);
    EXPECT_THAT(events.only("lose"), IsEmpty());
    advance(0.5);  // the fifth check at 5 s shuffles once more
    EXPECT_EQ(shuffles(), 5);
    EXPECT_THAT(events.only("lose"), IsEmpty());  // not before the shuffle has settled
    advance(1);
    EXPECT_THAT(events.only("lose"), ElementsAre("lose 0"));
    EXPECT_EQ(events.lines.back(), "lose 0");
    advance(3);
    EXPECT_EQ(shuffles(), 5);  // the clocks stopped with the loss
}

TEST_F(MoveSearchTest, ExtraMovesAfterANoMoveLossBuyFiveMoreShuffles) {
    BoardLayer* board = startBoard({kNoMoveEver, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    advance(6);
    ASSERT_THAT(events.only("lose"), ElementsAre("lose 0"));
    board->movesLeft += 5;
    board->setResumeGameFromGameLose();
    advance(4.5);  // four more shuffles, and the round goes on
    EXPECT_EQ(shuffles(), 9);
    EXPECT_THAT(events.only("lose"), ElementsAre("lose 0"));
    advance(2);
    EXPECT_EQ(shuffles(), 10);
    EXPECT_THAT(events.only("lose"), ElementsAre("lose 0", "lose 0"));
}

TEST_F(MoveSearchTest, NoShuffleDuringTheBonus) {
    // The hammer takes the one red the goal asks for: the bonus runs its own
    // waves on a board that never has a move, and nothing is shuffled.
    BoardLayer* board = startBoard({kNoMoveEver, {{"moves", 5}, {"num5", 1}}});
    ASSERT_NE(board, nullptr);
    useBooster(board, 1001, 3, 0);
    EXPECT_FALSE(events.only("win").empty());
    EXPECT_EQ(shuffles(), 0);
}

TEST_F(MoveSearchTest, AShuffleDealsOutTheGemsAndLeavesEverythingElseWhereItIs) {
    // No move: every movable piece is walled in by stones.
    BoardLayer* board =
        startBoard({{"r  X  g  S", "X  b% X  y", "l  X  r= X", "X  y@ X  H"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board::Grid grid = board->grid();
    const board::Grid before = grid;
    auto dealt = [](const board::Piece& piece) {
        return (piece.isColorGem() && piece.role == ELE_NORMAL && !piece.isLock) ||
               piece.kind == ELE_HYPERCUBE;
    };
    std::set<int> gemSlots;
    for (int slot = 0; slot < grid.size(); ++slot) {
        if (dealt(grid.at(slot))) gemSlots.insert(slot);
    }
    ASSERT_EQ(gemSlots.size(), 5u);  // r, g, y, the row piece and the colour bomb
    int rowPiece = grid.at(grid.index(1, 2)).id, bomb = grid.at(grid.index(0, 3)).id;
    std::set<int> rowPieceSlots, bombSlots;
    board::RandomBelow draw = [](int range) { return qv::SharedRandom::shared().uniformInt(0, range - 1); };
    for (int round = 0; round < 12; ++round) {
        board::shuffleGems(grid, draw);
        for (int slot = 0; slot < grid.size(); ++slot) {
            const board::Piece& piece = grid.at(slot);
            if (gemSlots.count(slot)) {
                EXPECT_TRUE(dealt(piece)) << round << ": slot " << slot;
            } else {
                EXPECT_EQ(piece.id, before.at(slot).id)
                    << round << ": slot " << slot << " should keep its piece";
            }
            if (piece.id == rowPiece) rowPieceSlots.insert(slot);
            if (piece.id == bomb) bombSlots.insert(slot);
        }
    }
    EXPECT_GT(rowPieceSlots.size(), 1u);  // a row piece goes wherever a plain gem could
    EXPECT_GT(bombSlots.size(), 1u);

    // In play, the board's own check shuffles once a second; the pictures move to their pieces.
    advance(1.05);
    EXPECT_EQ(shuffles(), 1);
    settle(board);
    for (int slot = 0; slot < board->grid().size(); ++slot) {
        const GemCellEx* cell = board->cells[slot];
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(board->index(cell->row, cell->col), slot);
        EXPECT_EQ(cell->pieceId, board->grid().at(slot).id);
        EXPECT_EQ(cell->getPosition(), BoardLayer::getGemPosition(cell->row, cell->col));
    }
}

TEST_F(MoveSearchTest, ExtraMovesAfterALossStartTheClocksAgain) {
    BoardLayer* board = startBoard({{"g b y", "y r g", "r b r", "b y g"}, {{"moves", 1}, {"num8", 20}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 2, 1, DRAG_DOWN), SwapOutcome::Accepted);
    ASSERT_EQ(events.only("lose").size(), 1u);
    EXPECT_FALSE(board->isScheduled(BoardLayer::kRefreshScheduleKey));
    board->movesLeft += 5;
    board->setResumeGameFromGameLose();
    events.lines.clear();  // the round goes on
    EXPECT_TRUE(board->isScheduled(BoardLayer::kRefreshScheduleKey));
    advance(4.1);
    EXPECT_FALSE(pulsingCells(board).empty());  // the idle hint runs again
    advance(1);
    int move = -1;
    ASSERT_TRUE(board->hasPossibleCombos(&move));
    ASSERT_NE(move, ShowHintData::kPairMove);
    // Play the move the search found: drag the moving piece towards the side where it lines up.
    const board::Grid& grid = board->grid();
    int row = grid.rowOf(move), col = grid.colOf(move);
    const std::pair<DragDirection, std::pair<int, int>> sides[] = {
        {DRAG_LEFT, {0, -1}}, {DRAG_RIGHT, {0, 1}}, {DRAG_UP, {1, 0}}, {DRAG_DOWN, {-1, 0}}};
    for (const auto& [d, offset] : sides) {
        int r = row + offset.first, c = col + offset.second;
        if (!grid.inWindow(r, c) || !board::SwapJudge(grid).makesLine(move, grid.index(r, c))) continue;
        EXPECT_EQ(swap(board, row, col, d), SwapOutcome::Accepted);
        break;
    }
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4"));
}

}  // namespace
