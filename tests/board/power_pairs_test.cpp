// Two specials swapped together, and the colour bomb swapped with a plain
// gem or with a special: what each pair takes (as the marks of its first
// wave show it), its sound, and its points.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "power_pieces_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::Not;

constexpr const char* kLineSound = "sounds/effect_destroy_line.ogg";

struct PairCase {
    const char* what;
    std::vector<std::string> rows;
    int row, col;
    DragDirection direction;
    const char* sound;
    int points;  // the pair's own, booked as it goes off
    std::vector<std::string> marked;
};

class SpecialPairsTest : public SpecialsTest {
protected:
    void expectPair(const PairCase& c, int level) {
        BoardLayer* board = startBoard({c.rows, {{"moves", 5}}}, level);
        ASSERT_NE(board, nullptr) << c.what;
        EXPECT_EQ(swapToFiring(board, c.row, c.col, c.direction), SwapOutcome::Accepted) << c.what;
        EXPECT_THAT(marks(board), ElementsAreArray(c.marked)) << c.what;
        EXPECT_THAT(effectsPlayed(), Contains(c.sound)) << c.what;
        EXPECT_EQ(board->score, c.points) << c.what;
        board->removeFromParent();
    }
};

TEST_F(SpecialPairsTest, LinePiecesFireTheirLines) {
    const PairCase cases[] = {
        {"two row pieces side by side clear their one row",
         {"g b y o g", "b y g b y", "o g r= b= o", "y o b y b", "b y o g o"},
         2,
         2,
         DRAG_RIGHT,
         "sounds/sound_destroy_line_line.ogg",
         500,
         {". . . . .", ". . . . .", "x x x x x", ". . . . .", ". . . . ."}},
        {"two row pieces one above the other clear two rows",
         {"g b y o g", "b y b= b y", "o g r= b o", "y o b y b", "b y o g o"},
         2,
         2,
         DRAG_UP,
         "sounds/sound_destroy_line_line.ogg",
         500,
         {". . . . .", "x x x x x", "x x x x x", ". . . . .", ". . . . ."}},
        {"a row and a column piece make a cross",
         {"g b y o g", "b y g b y", "o g r= b| o", "y o b y b", "b y o g o"},
         2,
         2,
         DRAG_RIGHT,
         "sounds/sound_destroy_line_line.ogg",
         500,
         {". . x . .", ". . x . .", "x x x x x", ". . x . .", ". . x . ."}},
    };
    int level = 1;
    for (const PairCase& c : cases) expectPair(c, level++);
}

TEST_F(SpecialPairsTest, AnExplosiveWithALinePieceClearsThreeOrFourLines) {
    const PairCase cases[] = {
        {"explosive and column piece swapped up and down: three columns",
         {"b  g  y  g  o  o", "o  o  b  g  o  g", "o  o  r| o  y  b", "g  y  r* g  o  b", "o  g  b  o  o  y",
          "b  b  o  y  g  o"},
         2,
         2,
         DRAG_UP,
         "sounds/20bomb_line.ogg",
         1000,
         {". x x x . .", ". x x x . .", ". x x x . .", ". x x x . .", ". x x x . .", ". x x x . ."}},
        {"explosive and column piece swapped sideways: four columns",
         {"b  g  y  g  o  o", "o  o  b  g  o  g", "o  o  g  o  y  b", "g  y  r* r| o  b", "o  g  b  o  o  y",
          "b  b  o  y  g  o"},
         2,
         2,
         DRAG_RIGHT,
         "sounds/20bomb_line.ogg",
         1000,
         {". x x x x .", ". x x x x .", ". x x x x .", ". x x x x .", ". x x x x .", ". x x x x ."}},
        {"explosive and row piece swapped sideways: three rows",
         {"b  g  y  g  o  o", "o  o  b  g  o  g", "o  o  g  o  y  b", "g  y  r* r= o  b", "o  g  b  o  o  y",
          "b  b  o  y  g  o"},
         2,
         2,
         DRAG_RIGHT,
         "sounds/20bomb_line.ogg",
         1000,
         {". . . . . .", ". . . . . .", "x x x x x x", "x x x x x x", "x x x x x x", ". . . . . ."}},
    };
    int level = 1;
    for (const PairCase& c : cases) expectPair(c, level++);
}

TEST_F(SpecialPairsTest, ALockedStartOfAnExtraLineOnlyLosesItsLock) {
    // Swapped sideways, the pair's extra columns start beside each piece; the
    // one at (2,1) is locked: it loses its lock and stays a plain piece,
    // where it used to become a column piece that still looked plain.
    BoardLayer* board = startBoard({{"b  g  y  g  o  o", "o  o  b  g  o  g", "o  o  g  o  y  b",
                                     "g  y% r* r| o  b", "o  g  b  o  o  y", "b  b  o  y  g  o"},
                                    {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* locked = board->safeGetCell(2, 1, true);
    EXPECT_EQ(swapToFiring(board, 2, 2, DRAG_RIGHT), SwapOutcome::Accepted);
    EXPECT_THAT(marks(board), ElementsAreArray({". x x x x .", ". x x x x .", ". x x x x .", ". . x x x .",
                                                ". x x x x .", ". x x x x ."}));
    EXPECT_FALSE(locked->isLock);
    settle(board);
    EXPECT_EQ(locked->modifier, MODIFIER_NONE);
    EXPECT_EQ(locked->getPictureName(), "play_yellow.png");
}

TEST_F(SpecialPairsTest, TwoExplosivesBlastAFiveByFiveSquareAroundEach) {
    BoardLayer* board = startBoard(
        {{"b  g  y  g  o  o  b", "g  o  g  o  o  g  o", "y  b  g  y  g  g  o", "b  o  r* r* o  b  y",
          "b  b  o  y  g  o  g", "y  g  y  o  b  y  y", "o  o  g  o  b  o  o"},
         {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swapToFiring(board, 3, 2, DRAG_RIGHT), SwapOutcome::Accepted);
    const std::vector<std::string> square = {". . . . . . .", "x x x x x x .", "x x x x x x .",
                                             "x x x x x x .", "x x x x x x .", "x x x x x x .",
                                             ". . . . . . ."};
    EXPECT_THAT(marks(board), ElementsAreArray(square));
    settle(board);
    // 1100 for the pair, two blasts at 240, thirty pieces at 20.
    EXPECT_EQ(events.only("score")[0], "score 2180");
}

TEST_F(SpecialPairsTest, TwoColourBombsClearTheShownBoardWithoutFiringItsSpecials) {
    // The bottom row is out of view; the hole is no piece to clear.
    BoardLayer* board = startBoard({{"g  b  y  o", "b  r= g  y", "o  H  H  b%", "y  o  b  #", "b  y  o  g"},
                                    {{"moves", 5}, {"row", 4}}});
    ASSERT_NE(board, nullptr);
    std::vector<std::string> hidden = {board->safeGetCell(0, 0, true)->getPictureName(),
                                       board->safeGetCell(0, 3, true)->getPictureName()};
    GemCellEx* locked = board->safeGetCell(2, 3, true);
    EXPECT_EQ(swapToFiring(board, 2, 1, DRAG_RIGHT), SwapOutcome::Accepted);
    // No special fired, so the wave did not wait: all it took is gone, the
    // locked gem and the hole are left.
    EXPECT_THAT(marks(board), ElementsAreArray({"_ _ _ _", "_ _ _ _", "_ _ _ .", "_ _ _ ."}));
    EXPECT_NE(board->safeGetCell(0, 0, true), nullptr);
    EXPECT_THAT(effectsPlayed(), Contains("sounds/sound_destroy_same_same.ogg"));
    EXPECT_NE(board->getChildByName("play_effect_daojishi_quanping_baozha"), nullptr);
    settle(board);
    EXPECT_THAT(effectsPlayed(), Not(Contains(kLineSound)));  // the row piece went without its line
    // 5000, and fourteen pieces at 10 (the locked gem only loses its lock).
    EXPECT_EQ(events.only("score")[0], "score 5140");
    EXPECT_FALSE(locked->isLock);
    EXPECT_EQ(board->safeGetCell(0, 0, true)->getPictureName(), hidden[0]);
    EXPECT_EQ(board->safeGetCell(0, 3, true)->getPictureName(), hidden[1]);
}

TEST_F(SpecialPairsTest, AColourBombWithAPlainGemTakesEveryGemOfItsColourInOneWave) {
    BoardLayer* board =
        startBoard({{"b g y g o", "o o b g o", "g o H b b", "g y g g o", "b o g b o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    std::vector<GemCellEx*> blues = cellsOf(board, ELE_BLUE);
    ASSERT_EQ(blues.size(), 6u);
    GemCellEx* bomb = board->safeGetCell(2, 2, true);
    EXPECT_EQ(move_player::dragCell(*board, 2, 2, DRAG_RIGHT), SwapOutcome::Accepted);
    advance(0.2 + 0.4 + 0.51 + 0.11);  // the swap, the charge, the stars, and the bomb's turn
    for (const GemCellEx* blue : blues) {
        EXPECT_TRUE(blue->isMarked);
        EXPECT_EQ(blue->removeType, REMOVE_HYPERCUBE);
    }
    EXPECT_TRUE(bomb->isMarked);
    EXPECT_EQ(played("sounds/14same_normal.ogg"), 6);
    EXPECT_TRUE(events.lines.empty());  // nothing is removed before the last star and the bomb
    settle(board);
    EXPECT_EQ(events.only("moves"), std::vector<std::string>{"moves 4"});
    EXPECT_EQ(events.only("score")[0], "score 175");  // seven pieces at 25
    EXPECT_FALSE(board->isColorBombRunning);
}

TEST_F(SpecialPairsTest, AColourBombWithASpecialTurnsItsColourSpecialAndFiresThemOneByOne) {
    BoardLayer* board =
        startBoard({{"g g y b y", "y b g b o", "o y H g= g", "g y o y o", "o b b g b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    std::vector<GemCellEx*> greens = cellsOf(board, ELE_GREEN);
    ASSERT_EQ(greens.size(), 7u);
    EXPECT_EQ(move_player::dragCell(*board, 2, 2, DRAG_RIGHT), SwapOutcome::Accepted);
    advance(0.2 + 0.4 + 0.51 + 0.03);
    for (const GemCellEx* green : greens) {
        EXPECT_TRUE(green->modifier == MODIFIER_ROW_REMOVE || green->modifier == MODIFIER_COLUMN_REMOVE);
        EXPECT_TRUE(green->isColorBombSpecial);
        EXPECT_FALSE(green->isMarked);  // none fires before the sequence gets to it
    }
    EXPECT_EQ(played("sounds/15same_line.ogg"), 7);
    settle(board);
    // Each went off once, in a wave of its own or in the line of another.
    EXPECT_GE(played(kLineSound), 7);
    EXPECT_GE(events.only("score").size(), 2u);
    EXPECT_EQ(events.only("moves"), std::vector<std::string>{"moves 4"});
    EXPECT_TRUE(cellsOf(board, ELE_HYPERCUBE).empty());
    EXPECT_FALSE(board->isColorBombRunning);
}

// A line fired in the sequence sets off a second, plain colour bomb: what it
// marks goes in the sequence's last wave, and nothing stays marked after.
// When a line piece is among what it hits, that wave waits for the line's
// effect, and the board must not come to rest before the wave has gone.
TEST_F(SpecialPairsTest, APlainColourBombSetOffDuringASequenceLeavesNothingMarked) {
    struct Case {
        const char* what;
        LevelPicture level;
        int row, col;  // the bomb dragged right onto the line piece
    };
    const Case cases[] = {
        {"the second bomb's targets are plain",
         {{"H g y b y", "y b g b o", "o y H g= g", "g y o y o", "o b b g b"}, {{"moves", 5}}},
         2,
         2},
        // Blue is the only colour drawn; the stones keep new pieces out.
        {"a line piece among the second bomb's targets",
         {{"X  X  X  X  X", "b  y  b  y  b", "y  b  y  b| y", "b  y  o  y  b", "X  H  g= H  X",
           "X  X  X  X  X"},
          {{"moves", 5}, {"color_num", 1}}},
         1,
         1},
    };
    int level = 1;
    for (const Case& c : cases) {
        BoardLayer* board = startBoard(c.level, level++);
        ASSERT_NE(board, nullptr) << c.what;
        ASSERT_EQ(cellsOf(board, ELE_HYPERCUBE).size(), 2u) << c.what;
        EXPECT_EQ(move_player::dragCell(*board, c.row, c.col, DRAG_RIGHT), SwapOutcome::Accepted) << c.what;
        settle(board);
        EXPECT_TRUE(cellsOf(board, ELE_HYPERCUBE).empty()) << c.what << ": the second bomb did not go off";
        for (const GemCellEx* cell : board->cells) {
            if (!cell) continue;
            EXPECT_FALSE(cell->isMarked)
                << c.what << ": a cell at " << cell->row << "," << cell->col << " stays marked";
            EXPECT_FALSE(cell->isExploded)
                << c.what << ": a cell at " << cell->row << "," << cell->col << " stays hit";
        }
        EXPECT_FALSE(board->isColorBombRunning) << c.what;
        EXPECT_EQ(events.only("moves"), std::vector<std::string>{"moves 4"}) << c.what;
        events.lines.clear();
        board->removeFromParent();
    }
}

}  // namespace
