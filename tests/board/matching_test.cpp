// Match finding and marking: which pieces one match pass takes and which
// become specials, shown as the grid right after the pass (a "-" after a
// token: the piece goes in this wave; a special token without it: a new
// special that stays). The rules run on a copy of a board's grid; the
// board itself runs them in play (the last tests).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "board/board_picture.h"
#include "board/rules/lines.h"
#include "board/rules/marking.h"
#include "board/rules/reach.h"
#include "board/rules/swaps.h"
#include "board/rules/wave.h"
#include "play_fixture.h"

namespace {

using ::testing::ElementsAreArray;

class MatchingTest : public PlayTest {
protected:
    // The grid of a level as its round starts.
    board::Grid gridOf(const LevelPicture& level) {
        BoardLayer* board = startBoard(level, nextLevel_++);
        EXPECT_NE(board, nullptr);
        board::Grid grid = board ? board->grid() : board::Grid();
        if (board) board->removeFromParent();
        return grid;
    }
    // The match pass's marks, as the board makes them before its wave.
    static void matchPass(board::Grid& grid, const board::PlayerSwap& swap = {}) {
        board::markCombo(grid, swap);
        board::markBonusGemsFive(grid);
        board::markIntersections(grid);
        board::markBonusGemsFour(grid, swap);
        board::EffectChain chain(grid, [] { return ELE_RED; }, {});
        chain.markExplosions();
    }
    // The window with "-" after every piece the pass marked for removal.
    static std::vector<std::string> marks(const board::Grid& grid) {
        std::vector<std::string> rows;
        for (int row = grid.showTopRow - 1; row >= grid.showBottomRow; --row) {
            std::string line;
            for (int col = 0; col < grid.columns; ++col) {
                const board::Piece* piece = grid.onBoard(row, col);
                std::string token = board_picture::cellToken(piece, 0);
                if (piece && piece->isMarked && !piece->isInvincible) token += "-";
                line += (col ? " " : "") + token;
            }
            rows.push_back(line);
        }
        return rows;
    }

private:
    int nextLevel_ = 1;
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
    for (const MarkCase& c : cases) {
        board::Grid grid = gridOf({c.before, {{"moves", 5}}});
        board::PlayerSwap swap;
        if (!c.swap.empty()) {
            swap = {true, grid.index(c.swap[0].first, c.swap[0].second),
                    grid.index(c.swap[1].first, c.swap[1].second)};
        }
        matchPass(grid, swap);
        EXPECT_THAT(marks(grid), ElementsAreArray(c.after)) << c.name;
    }
}

TEST_F(MatchingTest, APendingSpecialIsTakenWhenTheOldOneHasFired) {
    board::Grid grid = gridOf({{"b y b y", "r r r= r"}, {{"moves", 5}}});
    matchPass(grid);
    const board::Piece& special = grid.at(grid.index(0, 2));
    EXPECT_EQ(special.modifier, MODIFIER_ROW_REMOVE);
    EXPECT_EQ(special.pendingModifier, MODIFIER_COLUMN_REMOVE);
    EXPECT_TRUE(special.isExploded);

    // In play: the fired row piece stays and is now the line's column piece.
    // The line lies on the board from the start; the first swap's match pass takes it.
    BoardLayer* board = startBoard({{"g b g y", "b y b y", "r r r= r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* kept = board->safeGetCell(0, 2, true);
    EXPECT_EQ(swap(board, 2, 1, DRAG_DOWN), SwapOutcome::Accepted);  // b y b over b y b: two columns of blue
    EXPECT_EQ(board->safeGetCell(0, 2, true), kept);
    EXPECT_EQ(kept->modifier, MODIFIER_COLUMN_REMOVE);
    EXPECT_EQ(kept->pendingModifier, MODIFIER_NONE);
    EXPECT_EQ(kept->getPictureName(), "play_red_01.png");
}

TEST_F(MatchingTest, ALineMadeOnlyOfSpecialsGoesAndMakesNoNewOne) {
    // Every piece of a block of one colour crosses two lines: the first wave
    // turns the nine into explosives. In the next wave their lines hold no
    // plain piece: each fires and goes, where keeping each as the lines'
    // new special made the same block again in every wave, for ever.
    board::Grid grid = gridOf({{"X X X", "b b b", "b b b", "b b b"}, {{"moves", 5}}});
    matchPass(grid);
    EXPECT_THAT(marks(grid), ElementsAreArray({"X5 X5 X5", "b* b* b*", "b* b* b*", "b* b* b*"}));
    board::ScoreTally tally{};
    board::removalWave(grid, tally, 0);
    board::resetInvincibleStatus(grid);
    // The next wave: the nine explosives line up again, all fire, and all go.
    matchPass(grid);
    board::removalWave(grid, tally, 1);
    EXPECT_THAT(board_picture::windowRows(grid), ElementsAreArray({"X2 X2 X2", "_ _ _", "_ _ _", "_ _ _"}));
}

// The pass looks for lines of five and four only where the marking found
// runs that long; on boards of three colours, with specials and pieces
// already turning special here and there, it marks exactly what looking
// everywhere marks.
TEST(MarkingTest, SpecialsAreLookedForOnlyWhereTheLinesAreLongEnough) {
    std::mt19937 random(11);
    auto draw = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int withFives = 0, withoutFours = 0;
    for (int trial = 0; trial < 400; ++trial) {
        board::Grid grid(9, 8);
        grid.showBottomRow = draw(2);
        for (int slot = 0; slot < grid.size(); ++slot) {
            board::Piece& piece = grid.at(slot);
            if (draw(30) == 0) continue;  // an empty slot
            piece.id = slot + 1;
            piece.kind = static_cast<ELE_TYPE>(ELE_RED + draw(3));
            if (draw(12) == 0) piece.modifier = static_cast<GemCellModifier>(MODIFIER_EXPLOSIVE + draw(3));
            if (draw(25) == 0) piece.isInvincible = true;
        }
        board::PlayerSwap swap{draw(2) == 0, draw(grid.size()), draw(grid.size())};
        board::Grid everywhere = grid;
        board::markCombo(everywhere, swap);
        board::markBonusGemsFive(everywhere);
        board::markIntersections(everywhere);
        board::markBonusGemsFour(everywhere, swap);
        int longest = board::markCombo(grid, swap);
        board::markSpecials(grid, swap, longest);
        withFives += longest >= 5;
        withoutFours += longest < 4;
        for (int slot = 0; slot < grid.size(); ++slot) {
            const board::Piece &a = grid.at(slot), &b = everywhere.at(slot);
            SCOPED_TRACE("trial " + std::to_string(trial) + ", slot " + std::to_string(slot));
            ASSERT_EQ(a.kind, b.kind);
            ASSERT_EQ(a.modifier, b.modifier);
            ASSERT_EQ(a.pendingModifier, b.pendingModifier);
            ASSERT_EQ(a.removeType, b.removeType);
            ASSERT_EQ(a.isMarked, b.isMarked);
            ASSERT_EQ(a.isInvincible, b.isInvincible);
            ASSERT_EQ(a.isNewModifier, b.isNewModifier);
        }
    }
    // Both ways of the pass were taken, many times each.
    EXPECT_GT(withFives, 20);
    EXPECT_GT(withoutFours, 20);
}

TEST_F(MatchingTest, ThePlayersOwnWaveIsAMatchLaterWavesAreNot) {
    board::Grid own = gridOf({{"b y b", "r r r"}, {{"moves", 5}}});
    board::markCombo(own, {true, 0, 1});
    EXPECT_EQ(own.at(own.index(0, 0)).removeType, REMOVE_MATCH);
    board::Grid cascade = gridOf({{"b y b", "r r r"}, {{"moves", 5}}});
    board::markCombo(cascade, {});
    EXPECT_EQ(cascade.at(cascade.index(0, 0)).removeType, REMOVE_DEFAULT);
}

TEST_F(MatchingTest, PlaceholdersBreakRuns) {
    // A fall that leaves (0,2) empty fills it with a placeholder: the stone above never falls.
    BoardLayer* board = startBoard({{"b X X X b", "r r g r r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    useBooster(board, 1001, 0, 2);
    ASSERT_EQ(picture(board)[1], "r r , r r");
    EXPECT_FALSE(board::findComboInLine(board->grid(), 0, board::Axis::Row));
    EXPECT_FALSE(board::findCombo(board->grid()));
    board::Grid grid = board->grid();
    EXPECT_FALSE(board::markCombo(grid, {}));
}

TEST_F(MatchingTest, TheMoveTestsLookAtTheWholeWindowAndLeaveTheBoardAsItWas) {
    BoardLayer* board = startBoard({{"r b r", "g r y", "b y b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board::Grid before = board->grid();
    board::SwapJudge judge(board->grid());
    EXPECT_TRUE(judge.makesLine(board->index(1, 1), board->index(2, 1)));  // r r r on top
    EXPECT_FALSE(judge.makesLine(board->index(1, 1), board->index(0, 1)));
    EXPECT_EQ(board_picture::boardTokens(board->grid()), board_picture::boardTokens(before));

    // The line through one piece, with the partners of the last pattern that holds.
    board::Grid lines = gridOf({{"r r r r r"}, {{"moves", 5}}});
    board::LineThrough middle = board::lineThrough(lines, 0, 2, board::Axis::Row);
    EXPECT_TRUE(middle.found);
    EXPECT_EQ(std::pair(middle.partnerA, middle.partnerB), std::pair(3, 4));
    board::LineThrough first = board::lineThrough(lines, 0, 0, board::Axis::Row);
    EXPECT_TRUE(first.found);
    EXPECT_EQ(std::pair(first.partnerA, first.partnerB), std::pair(1, 2));
    EXPECT_FALSE(board::lineThrough(lines, 0, 2, board::Axis::Column).found);
}

// On a board without lines, whether the exchange of two pieces leaves one:
// through either square, along the pair or across it, with the pieces
// either way round, and for two pieces that are no neighbours too.
TEST_F(MatchingTest, TheExchangesThatLeaveALineOnABoardWithoutLines) {
    board::Grid grid = gridOf({{"y g y r", "g y b y", "b b r b"}, {{"moves", 5}}});
    ASSERT_FALSE(board::findCombo(grid));
    const struct {
        const char* what;
        std::pair<int, int> a, b;  // (row, col)
        bool line;
    } cases[] = {
        {"a blue beside the two blues away from its partner", {0, 2}, {0, 3}, true},
        {"the same, the pieces named the other way round", {0, 3}, {0, 2}, true},
        {"a yellow up between two yellows, across the pair", {1, 1}, {2, 1}, true},
        {"two blues: nothing changes", {0, 0}, {0, 1}, false},
        {"a blue and a yellow that line up with nothing", {0, 1}, {1, 1}, false},
        {"a yellow from further off between two yellows", {2, 1}, {1, 3}, true},
    };
    board::SwapJudge judge(grid);
    for (const auto& c : cases) {
        EXPECT_EQ(judge.makesLine(grid.index(c.a.first, c.a.second), grid.index(c.b.first, c.b.second)),
                  c.line)
            << c.what;
    }
}

// Where a line already stands, whichever two pieces are exchanged the
// judge looks at the whole window: a line that survives the exchange counts,
// one the exchange breaks does not, and only kinds that line up make one.
TEST_F(MatchingTest, TheExchangesOnABoardWithALineAlready) {
    const struct {
        const char* what;
        LevelPicture level;
        std::pair<int, int> a, b;  // (row, col)
        bool line;
    } cases[] = {
        {"a line along the top row stands", {{"r r r", "b g b"}, {{"moves", 5}}}, {0, 0}, {0, 1}, true},
        {"the exchange breaks the top row's line",
         {{"r r r", "b g y"}, {{"moves", 5}}},
         {1, 0},
         {0, 0},
         false},
        {"a line down the right column stands",
         {{"g b r", "y g r", "g b r"}, {{"moves", 5}}},
         {0, 0},
         {1, 0},
         true},
        {"three stars are no line", {{"S S S", "r g b"}, {{"moves", 5}}}, {0, 0}, {0, 1}, false},
    };
    for (const auto& c : cases) {
        board::Grid grid = gridOf(c.level);
        board::SwapJudge judge(grid);
        EXPECT_EQ(judge.makesLine(grid.index(c.a.first, c.a.second), grid.index(c.b.first, c.b.second)),
                  c.line)
            << c.what;
    }
}

TEST_F(MatchingTest, TheSwapsThatStandWithoutALine) {
    board::Grid grid = gridOf({{"r= b| H  g", "y  b  r=% o*"}, {{"moves", 5}}});
    auto at = [&](int row, int col) { return &grid.at(grid.index(row, col)); };
    EXPECT_TRUE(board::isSpecialPair(at(1, 0), at(1, 1)));
    EXPECT_TRUE(board::isSpecialPair(at(1, 1), at(1, 2)));  // a colour bomb is a special too
    EXPECT_FALSE(board::isSpecialPair(at(1, 0), at(0, 0)));
    EXPECT_FALSE(board::isSpecialPair(at(0, 2), at(1, 0)));  // a locked special is not
    EXPECT_TRUE(board::isColourBombSwap(at(1, 2), at(1, 3)));
    EXPECT_TRUE(board::isColourBombSwap(at(0, 3), at(1, 2)));  // also with a special of a colour
    EXPECT_FALSE(board::isColourBombSwap(at(1, 1), at(1, 0)));
    // The colour bomb is recognised first.
    board::SwapJudge judge(grid);
    EXPECT_EQ(judge.judge(grid.index(0, 3), grid.index(1, 2)), board::SwapKind::ColourBomb);
    EXPECT_EQ(judge.judge(grid.index(1, 0), grid.index(1, 1)), board::SwapKind::SpecialPair);
    EXPECT_EQ(judge.judge(grid.index(0, 0), grid.index(0, 1)), board::SwapKind::None);
}

}  // namespace
