// Match finding and marking: which cells one match pass takes and which
// become specials, shown as the board right after the pass (a "-" after a
// token: the cell goes in this wave; a special token without it: a new
// special that stays).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/board_picture.h"
#include "play_fixture.h"

namespace {

using ::testing::ElementsAreArray;

class MatchingTest : public PlayTest {
protected:
    // The shown rows with "-" after every cell the pass marked for removal.
    std::vector<std::string> marks(const BoardLayer* board) const {
        std::vector<std::string> rows;
        for (int row = board->showTopRow - 1; row >= board->showBottomRow; --row) {
            std::string line;
            for (int col = 0; col < board->columns; ++col) {
                const GemCellEx* cell = board->safeGetCell(row, col, false);
                std::string token = board_picture::cellToken(cell, nullptr);
                if (cell && cell->isMarked && !cell->isInvincible) token += "-";
                line += (col ? " " : "") + token;
            }
            rows.push_back(line);
        }
        return rows;
    }

    // A placeholder in place of the cell at (row, col).
    void placePlaceholder(BoardLayer* board, int row, int col) {
        board->safeGetCell(row, col, true)->removeFromParent();
        board->setCell(row, col, nullptr);
        board->createSpecilBlock(row, col, SPE_GAP2);
    }
};

struct MarkCase {
    const char* name;
    std::vector<std::string> before;
    // The player's swap that made the lines (from, to as row, col), or none: a cascade.
    std::vector<std::pair<int, int>> swap;
    std::vector<std::string> after;
};

TEST_F(MatchingTest, LinesAndTheSpecialsTheyMake) {
    const MarkCase cases[] = {
        {"three across", {"b y b", "r r r"}, {}, {"b y b", "r- r- r-"}},
        {"three down", {"r b", "r y", "r b"}, {}, {"r- b", "r- y", "r- b"}},
        {"four across, cascade: a column piece on the third",
         {"b y b y g", "r r r r g"},
         {},
         {"b y b y g", "r- r- r| r- g"}},
        {"four across, dragged into the second",
         {"b y b y g", "r r r r g"},
         {{0, 1}, {1, 1}},
         {"b y b y g", "r- r| r- r- g"}},
        {"four across, dragged into the first",
         {"b y b y g", "r r r r g"},
         {{0, 0}, {1, 0}},
         {"b y b y g", "r- r- r| r- g"}},
        {"four across, dragged into the fourth",
         {"b y b y g", "r r r r g"},
         {{0, 3}, {1, 3}},
         {"b y b y g", "r- r- r| r- g"}},
        {"four down: a row piece", {"r b", "r y", "r b", "r y"}, {}, {"r- b", "r= y", "r- b", "r- y"}},
        {"four down, dragged into the second from the bottom",
         {"r b", "r y", "r b", "r y"},
         {{1, 0}, {1, 1}},
         {"r- b", "r- y", "r= b", "r- y"}},
        {"five across: a colour bomb in the middle",
         {"b y b y b", "r r r r r"},
         {},
         {"b y b y b", "r- r- H r- r-"}},
        {"six across: one colour bomb on the fourth, no line piece",
         {"b y b y b y", "r r r r r r"},
         {},
         {"b y b y b y", "r- r- r- H r- r-"}},
        {"seven across: the middle",
         {"b y b y b y b", "r r r r r r r"},
         {},
         {"b y b y b y b", "r- r- r- H r- r- r-"}},
        {"five down: the middle",
         {"r b", "r y", "r b", "r y", "r b"},
         {},
         {"r- b", "r- y", "H b", "r- y", "r- b"}},
        {"six down: nothing special",
         {"r b", "r y", "r b", "r y", "r b", "r y"},
         {},
         {"r- b", "r- y", "r- b", "r- y", "r- b", "r- y"}},
        {"T: an explosive on the shared cell",
         {"r r r", "b r y", "y r b"},
         {},
         {"r- r* r-", "b r- y", "y r- b"}},
        {"L: an explosive on the corner", {"r b y", "r y b", "r r r"}, {}, {"r- b y", "r- y b", "r* r- r-"}},
        {"a special in a line goes with it", {"b y b", "r r= r"}, {}, {"b y b", "r- r=- r-"}},
        {"a four's special on a special: it fires first",
         {"b y b y", "r r r= r"},
         {},
         {"b y b y", "r- r- r=- r-"}},
        {"colour bombs, stars and obstacles make no lines",
         {"H H H", "S S S", "X X X"},
         {},
         {"H H H", "S S S", "X5 X5 X5"}},
    };
    int level = 1;
    for (const MarkCase& c : cases) {
        BoardLayer* board = startBoard({c.before, {{"moves", 5}}}, level++);
        ASSERT_NE(board, nullptr) << c.name;
        if (!c.swap.empty()) {
            board->isUserSwap = true;
            board->swapFromIndex = board->index(c.swap[0].first, c.swap[0].second);
            board->swapToIndex = board->index(c.swap[1].first, c.swap[1].second);
        }
        board->removeAll();
        EXPECT_THAT(marks(board), ElementsAreArray(c.after)) << c.name;
    }
}

TEST_F(MatchingTest, APendingSpecialIsTakenWhenTheOldOneHasFired) {
    BoardLayer* board = startBoard({{"b y b y", "r r r= r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board->removeAll();
    GemCellEx* special = board->safeGetCell(0, 2, true);
    EXPECT_EQ(special->modifier, MODIFIER_ROW_REMOVE);
    EXPECT_EQ(special->pendingModifier, MODIFIER_COLUMN_REMOVE);
    EXPECT_TRUE(special->isExploded);
    settle(board);
    // The fired row piece stayed and is now the line's column piece.
    EXPECT_EQ(board->safeGetCell(0, 2, true), special);
    EXPECT_EQ(special->modifier, MODIFIER_COLUMN_REMOVE);
    EXPECT_EQ(special->pendingModifier, MODIFIER_NONE);
    EXPECT_EQ(special->getPictureName(), "play_red_01.png");
}

TEST_F(MatchingTest, ALineMadeOnlyOfSpecialsGoesAndMakesNoNewOne) {
    // Every cell of a block of one colour crosses two lines: the first wave
    // turns the nine into explosives. In the next wave their lines hold no
    // plain piece: each fires and goes, where keeping each as the lines'
    // new special made the same block again in every wave, for ever.
    BoardLayer* board = startBoard({{"X X X", "b b b", "b b b", "b b b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board->removeAll();
    EXPECT_THAT(marks(board), ElementsAreArray({"X5 X5 X5", "b* b* b*", "b* b* b*", "b* b* b*"}));
    settle(board, 10);
    EXPECT_THAT(picture(board), ElementsAreArray({"X2 X2 X2", ", , ,", ", , ,", ", , ,"}));
}

TEST_F(MatchingTest, ThePlayersOwnWaveIsAMatchLaterWavesAreNot) {
    BoardLayer* board = startBoard({{"b y b", "r r r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board->isUserSwap = true;
    board->removeAll();
    EXPECT_EQ(board->safeGetCell(0, 0, true)->removeType, REMOVE_MATCH);
    EXPECT_FALSE(board->isUserSwap);
    EXPECT_TRUE(board->isBusy);

    BoardLayer* cascade = startBoard({{"b y b", "r r r"}, {{"moves", 5}}}, 2);
    cascade->removeAll();
    EXPECT_EQ(cascade->safeGetCell(0, 0, true)->removeType, REMOVE_DEFAULT);
}

TEST_F(MatchingTest, PlaceholdersBreakRuns) {
    BoardLayer* board = startBoard({{"b y b y b", "r r g r r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    placePlaceholder(board, 0, 2);
    board->safeGetCell(0, 3, true)->setElementTexture(ELE_RED);
    EXPECT_FALSE(board->findComboInLine(0, BoardLayer::COMBO_ROW));
    EXPECT_FALSE(board->findCombo());
    EXPECT_FALSE(board->markCombo());
    EXPECT_THAT(marks(board), ElementsAreArray({"b y b y b", "r r , r r"}));
}

TEST_F(MatchingTest, TheMoveTestsLookAtTheWholeWindowAndLeaveTheBoardAsItWas) {
    BoardLayer* board = startBoard({{"r b r", "g r y", "b y b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* middle = board->safeGetCell(1, 1, true);
    GemCellEx* above = board->safeGetCell(2, 1, true);
    GemCellEx* below = board->safeGetCell(0, 1, true);
    EXPECT_TRUE(board->findCombosIfSwitchGem(middle, above));  // r r r on top
    EXPECT_FALSE(board->findCombosIfSwitchGem(middle, below));
    EXPECT_EQ(board->safeGetCell(1, 1, true), middle);
    EXPECT_EQ(board->safeGetCell(2, 1, true), above);
    EXPECT_EQ(middle->row, 1);

    // The line through one cell, with the partners of the last pattern that holds.
    BoardLayer* lines = startBoard({{"r r r r r"}, {{"moves", 5}}}, 2);
    EXPECT_TRUE(lines->hasRowCombo(0, 2));
    EXPECT_EQ(std::pair(lines->hintIndexA, lines->hintIndexB), std::pair(3, 4));
    EXPECT_TRUE(lines->hasRowCombo(0, 0));
    EXPECT_EQ(std::pair(lines->hintIndexA, lines->hintIndexB), std::pair(1, 2));
    EXPECT_FALSE(lines->hasColumnCombo(0, 2));
}

TEST_F(MatchingTest, TheSwapsThatStandWithoutALine) {
    BoardLayer* board = startBoard({{"r= b| H  g", "y  b  r% o*"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    auto at = [&](int row, int col) { return board->safeGetCell(row, col, true); };
    EXPECT_TRUE(board->isSpecilAndSpecil(at(1, 0), at(1, 1)));
    EXPECT_TRUE(board->isSpecialSwap);
    EXPECT_TRUE(board->isSpecilAndSpecil(at(1, 1), at(1, 2)));  // a colour bomb is a special too
    EXPECT_FALSE(board->isSpecilAndSpecil(at(1, 0), at(0, 0)));
    at(0, 2)->modifier = MODIFIER_ROW_REMOVE;
    EXPECT_FALSE(board->isSpecilAndSpecil(at(0, 2), at(1, 0)));  // a locked special is not
    EXPECT_TRUE(board->find5Xiao(at(1, 2), at(1, 3)));
    EXPECT_TRUE(board->isColorBombSwap);
    EXPECT_TRUE(board->find5Xiao(at(0, 3), at(1, 2)));  // also with a special of a colour
    EXPECT_FALSE(board->find5Xiao(at(1, 1), at(1, 0)));
    EXPECT_FALSE(board->isColorBombSwap);
}

}  // namespace
