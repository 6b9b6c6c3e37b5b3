// What a quick drag does not show: a finger held down while the board plays
// on, a touch the system cancels, a second swap made while the first is
// still moving, and swaps the board refuses. Only a counted move spends a
// move, counts bombs down and lets viruses spread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "play_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class HeldAndEarlySwapsTest : public PlayTest {
protected:
    // A wave the board runs by itself: a booster's, played to rest.
    void waveWithoutAMove(BoardLayer* board, int row, int col) { useBooster(board, 1001, row, col); }
    int viruses(const BoardLayer* board) const {
        int n = 0;
        for (const std::string& row : picture(board)) {
            for (const std::string& token : pictureTokens(row)) n += token == "v";
        }
        return n;
    }
};

// Dragging (1,1) down lines up the greens of the bottom row; (2,0) right is refused.
const std::vector<std::string> kTurns = {"X X X X", "b y b p", "r@2 g V o", "g y g o"};

TEST_F(HeldAndEarlySwapsTest, ARefusedSwapIsNoTurnForBombsAndViruses) {
    BoardLayer* board = startBoard({kTurns, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* bomb = board->safeGetCell(1, 0, true);
    EXPECT_EQ(swap(board, 2, 0, DRAG_RIGHT), SwapOutcome::Refused);
    EXPECT_EQ(swap(board, 2, 0, DRAG_RIGHT), SwapOutcome::Refused);
    waveWithoutAMove(board, 2, 3);
    EXPECT_EQ(bomb->bombTime, 2);
    EXPECT_EQ(viruses(board), 0);
    EXPECT_THAT(events.only("moves"), IsEmpty());
    // The counted move that follows is the bomb's first turn.
    EXPECT_EQ(swap(board, 1, 1, DRAG_DOWN), SwapOutcome::Accepted);
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4"));
    EXPECT_EQ(bomb->bombTime, 1);
    EXPECT_EQ(viruses(board), 1);
}

TEST_F(HeldAndEarlySwapsTest, ASwapTheTutorialRefusesCountsForNothing) {
    BoardLayer* board = startBoard({kTurns, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board->setIsGuideShow(true);  // no cell is the tutorial's
    EXPECT_EQ(swap(board, 1, 1, DRAG_DOWN), SwapOutcome::Ignored);
    waveWithoutAMove(board, 2, 3);
    EXPECT_THAT(events.only("moves"), IsEmpty());
    EXPECT_EQ(board->safeGetCell(1, 0, true)->bombTime, 2);
}

// (1,1) down lines up the greens; (1,3) right pairs two row pieces, away from that line.
const std::vector<std::string> kTwoSwaps = {"X X X X X", "b y b r p", "p g b o= o=", "g y g b o"};

TEST_F(HeldAndEarlySwapsTest, NoSecondSwapWhileTheFirstIsStillMoving) {
    BoardLayer* board = startBoard({kTwoSwaps, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(move_player::dragCell(*board, 1, 1, DRAG_DOWN), SwapOutcome::Accepted);
    move_player::runFor(0.1);
    EXPECT_EQ(move_player::dragCell(*board, 1, 3, DRAG_RIGHT), SwapOutcome::Ignored);
    settle(board);
    // One move, resolved as the line it is: three greens at 10.
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4"));
    EXPECT_EQ(events.only("score").front(), "score 30");
    EXPECT_EQ(board->safeGetCell(1, 3, true)->modifier, MODIFIER_ROW_REMOVE);
    EXPECT_EQ(board->safeGetCell(1, 4, true)->modifier, MODIFIER_ROW_REMOVE);
    // Once the first has resolved, the second is a swap like any other.
    EXPECT_EQ(swap(board, 1, 3, DRAG_RIGHT), SwapOutcome::Accepted);
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4", "moves 3"));
}

TEST_F(HeldAndEarlySwapsTest, AFingerHeldOnAClearedCellEndsWhenItLifts) {
    BoardLayer* board = startBoard({kTurns, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    {
        move_player::Finger finger(*board, 1, 1);
        finger.drag(DRAG_DOWN);
        settle(board);  // the dragged green went with its line; the finger is still down
        EXPECT_TRUE(board->isTouching);
    }
    EXPECT_FALSE(board->isTouching);
}

TEST_F(HeldAndEarlySwapsTest, ACancelledTouchEndsItToo) {
    BoardLayer* board = startBoard({kTurns, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    move_player::Finger finger(*board, 2, 3);
    EXPECT_TRUE(board->isTouching);
    finger.cancel();
    EXPECT_FALSE(board->isTouching);
}

}  // namespace
