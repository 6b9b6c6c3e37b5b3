// The initial fill, its seed, spawn points, the random plain gem, and the
// board's cell storage.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <random>

#include "board/board_picture.h"
#include "board/rules/picks.h"
#include "board/rules/swaps.h"
#include "board_fixture.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first line of three equal colour kinds (1–8) on the board, as "row,col", or "".
std::string firstLine(const BoardLayer& board) {
    for (int row = 0; row < board.rows; ++row) {
        for (int col = 0; col < board.columns; ++col) {
            int t = board.safeGetCellType(row, col);
            if (t < ELE_RED || t > ELE_BOMB) continue;
            bool across =
                board.safeGetCellType(row, col + 1) == t && board.safeGetCellType(row, col + 2) == t;
            bool up = board.safeGetCellType(row + 1, col) == t && board.safeGetCellType(row + 2, col) == t;
            if (across || up) return std::to_string(row) + "," + std::to_string(col);
        }
    }
    return "";
}

std::vector<int> spawnIndexes(const BoardLayer& board) {
    std::vector<int> indexes;
    for (const CreatCellPosData& p : board.createCellPosList) {
        EXPECT_EQ(p.count, 1);
        EXPECT_EQ(p.lastEleType, ELE_NONE);
        indexes.push_back(p.index);
    }
    return indexes;
}

class InitialFillTest : public BoardTest {};

TEST_F(InitialFillTest, NoLineOfThreeAcrossPreplacedColours) {
    // Pre-placed pairs and specials on every side of free squares.
    LevelPicture level{{"r  r  .  g  g  .  b* .", ".  y  .  .  y  y@ .  r", "o  .  o  p| .  .  b  .",
                        "o  p  .  p  .  r  .  b", ".  .  g= .  g  .  .  .", "y  .  .  y  .  .  o  o",
                        ".  b  b  .  #  r  .  .", "p  .  .  .  p  .  p  ."}};
    for (int seed = 1; seed <= 40; ++seed) {
        qv::Clock::freezeAt(1'700'000'000 + seed);
        BoardLayer* board = makeBoard(level, seed);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(firstLine(*board), "") << "seed " << seed;
        EXPECT_THAT(board->presetIndexes, IsEmpty());
    }
    EXPECT_FALSE(logged("no colour avoids a line"));
}

// The board as indexes into its colour list, so that fills can be compared apart from the list.
std::vector<int> fillPattern(const BoardLayer& board) {
    std::vector<int> pattern;
    for (GemCellEx* cell : board.cells) {
        auto it = std::find(board.colorItems.begin(), board.colorItems.end(), cell->eleType);
        pattern.push_back(static_cast<int>(it - board.colorItems.begin()));
    }
    return pattern;
}

TEST_F(InitialFillTest, TheClockSeedsTheFill) {
    LevelPicture level{{". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."}};
    qv::Clock::freezeAt(1'234'567);
    BoardLayer* first = makeBoard(level, 1);
    qv::Lcg48::shared().seed(99);  // the generator's earlier state only shapes the colour list
    BoardLayer* again = makeBoard(level, 2);
    qv::Clock::freezeAt(7'654'321);
    BoardLayer* other = makeBoard(level, 3);
    EXPECT_NE(first->colorItems, again->colorItems);
    EXPECT_EQ(fillPattern(*first), fillPattern(*again));
    EXPECT_NE(fillPattern(*first), fillPattern(*other));
}

TEST_F(InitialFillTest, TooFewColoursAcceptALineAndSayItOnce) {
    BoardLayer* board = makeBoard({{". . . .", ". . . .", ". . . ."}, {{"color_num", 1}}});
    ASSERT_NE(board, nullptr);
    for (GemCellEx* cell : board->cells) {
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->eleType, board->colorItems[0]);
    }
    EXPECT_EQ(std::count_if(logLines().begin(), logLines().end(),
                            [](const std::string& l) {
                                return l.find("no colour avoids a line") != std::string::npos;
                            }),
              1);
}

TEST_F(InitialFillTest, TwoColoursStillAvoidLinesWhereOneFits) {
    // Red and green only; the free squares of the top row each have one colour that fits.
    LevelPicture level{{"r r . r g g . g", ". . . . . . . ."}, {{"color_num", 2}}};
    for (int seed = 1; seed <= 10; ++seed) {
        qv::Clock::freezeAt(seed);
        BoardLayer* board = makeBoard(level, seed);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(firstLine(*board), "") << "seed " << seed;
        EXPECT_EQ(board->safeGetCellType(1, 2), ELE_GREEN);
        EXPECT_EQ(board->safeGetCellType(1, 6), ELE_RED);
    }
    EXPECT_FALSE(logged("no colour avoids a line"));
}

TEST_F(InitialFillTest, SpawnPointsAreTheTopmostSquaresOfTheWindow) {
    LevelPicture level{{"#  .  #  #  .", ".  .  #  X  .", ".  .  #  .  .", ".  .  #  .  ."}, {{"row", 3}}};
    BoardLayer* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    // Columns: 0 below its top hole, 1 at the top, 2 none (all holes), 3 on the stone, 4 at the top.
    EXPECT_THAT(spawnIndexes(*board),
                ElementsAre(board->index(2, 0), board->index(3, 1), board->index(2, 3), board->index(3, 4)));
}

TEST_F(InitialFillTest, SpawnPointsOfATallLevelLieInItsWindow) {
    LevelPicture level{{"#  .", "#  .", ".  .", ".  .", ".  ."}, {{"row", 2}}};
    BoardLayer* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    // Column 0 has only holes in its window rows 3 and 4.
    EXPECT_THAT(spawnIndexes(*board), ElementsAre(board->index(4, 1)));
}

TEST_F(InitialFillTest, RandomPlainGemOrNone) {
    BoardLayer* board = makeBoard({{"r* .% X", "H  .  S"}});
    ASSERT_NE(board, nullptr);
    board::Grid grid = board->grid();
    std::mt19937 random(7);
    board::RandomBelow draw = [&random](int range) { return static_cast<int>(random() % range); };
    for (int i = 0; i < 20; ++i) EXPECT_EQ(board::drawShownPiece(grid, 2, true, draw), grid.index(0, 1));
    grid.at(grid.index(0, 1)).isLock = true;
    EXPECT_EQ(board::drawShownPiece(grid, 2, true, draw), -1);
}

TEST_F(InitialFillTest, StorageByPosition) {
    BoardLayer* board = makeBoard({{"r g b", "y~ o p"}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->index(1, 2), 5);
    EXPECT_EQ(BoardLayer::getGemPosition(1, 2), qv::Vec2(160, 96));
    EXPECT_EQ(board->safeGetCellType(1, 0), ELE_RED);
    EXPECT_EQ(board->safeGetCellType(2, 0), 0);
    EXPECT_EQ(board->safeGetCell(-1, 0, true), nullptr);
    EXPECT_EQ(board->safeGetCell(0, 3, false), nullptr);
    EXPECT_EQ(board->safeGetGlass(5, 5), nullptr);
    // Glass lies in its own array, over the piece at the same position.
    GemCellEx* glass = board->safeGetGlass(0, 0);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(glass->specilElement, ELE_GLASS);
    EXPECT_EQ(std::pair(glass->row, glass->col), std::pair(0, 0));
    EXPECT_EQ(board->safeGetCellType(0, 0), ELE_YELLOW);
    EXPECT_EQ(board->grid().glass[board->index(0, 0)].layers, 1);
}

TEST_F(InitialFillTest, TheMoveSearchExchangesOnlyMovablePieces) {
    // The star may be exchanged for the red below it (a line of reds on top); a stone may not.
    BoardLayer* star = makeBoard({{"r S r", "X r X"}});
    ASSERT_NE(star, nullptr);
    std::vector<ShowHintData> moves = board::possibleMoves(star->grid());
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].moveIndex, star->index(0, 1));
    BoardLayer* stone = makeBoard({{"r X r", "X r X"}}, 2);
    ASSERT_NE(stone, nullptr);
    EXPECT_TRUE(board::possibleMoves(stone->grid()).empty());
}

}  // namespace
