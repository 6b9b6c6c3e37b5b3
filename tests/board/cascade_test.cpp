// The removal wave and the fall: what a wave removes and what it leaves,
// what falls where, what enters at the spawn points, placeholders, the
// timing of a wave, and the move's bookkeeping up to the settled board.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "board/rules/fall.h"
#include "platform/runtime/director.h"
#include "play_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Swapping (2,0) right lines up r r r in column 1; the yellow above them
// then falls into y _ y in the bottom row: a second wave.
const std::vector<std::string> kTwoWaves = {"g b o", "b y o", "r g b", "b r o", "y r y"};

class CascadeTest : public PlayTest {
protected:
    // One pass of the fall plan over the board's grid with the given slots
    // emptied; new pieces take the colours `colours` in turn.
    struct Pass {
        board::Grid grid;
        std::vector<CreatCellPosData> spawns;
        board::FallPass result;
    };
    static Pass onePass(const BoardLayer* board, const std::vector<std::pair<int, int>>& slots,
                        std::vector<ELE_TYPE> colours = {ELE_RED}) {
        Pass pass{board->grid(), board->createCellPosList, {}};
        for (auto [row, col] : slots) pass.grid.at(pass.grid.index(row, col)) = {};
        board::FallRules rules;
        rules.moveType = board->configMapItem.moveType;
        auto next = std::make_shared<std::size_t>(0);
        rules.drawColour = [colours, next] { return colours[(*next)++ % colours.size()]; };
        rules.wantsStar = [](const board::Grid&) { return false; };
        auto id = std::make_shared<int>(100000);
        rules.newId = [id] { return ++*id; };
        pass.result = board::fallPass(pass.grid, pass.spawns, rules);
        return pass;
    }
    static int stepsOf(const board::FallPass& pass, int id) {
        return static_cast<int>(std::count_if(pass.steps.begin(), pass.steps.end(),
                                              [id](const board::FallPass::Step& s) { return s.id == id; }));
    }
};

TEST_F(CascadeTest, OneWaveFromReleaseToRest) {
    // Column 0 lines up and is refilled with three cells falling three rows each:
    // 0.2 swap + 0.27 + 3 × 0.09 fall + 0.3 + 0.12 before the pass that finds nothing.
    BoardLayer* board = startBoard({{"r b", "y r", "r b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    double start = qv::Director::getInstance()->getTotalTime();
    EXPECT_EQ(swap(board, 1, 1, DRAG_LEFT), SwapOutcome::Accepted);
    EXPECT_NEAR(qv::Director::getInstance()->getTotalTime() - start, 0.2 + 0.27 + 0.27 + 0.3 + 0.12, 0.005);
    EXPECT_THAT(events.lines, ElementsAre("moves 4", "score 30", "combo 1"));
}

TEST_F(CascadeTest, NewCellsStackAboveTheSpawnPointAndFallTogether) {
    BoardLayer* board = startBoard({{"r b", "y g", "b y", "g b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    Pass pass = onePass(board, {{3, 0}, {2, 0}, {1, 0}}, {ELE_RED, ELE_BLUE, ELE_GREEN});
    ASSERT_EQ(pass.result.spawns.size(), 3u);
    for (int row = 1; row <= 3; ++row) {
        const board::Piece* piece = pass.grid.onBoard(row, 0);
        ASSERT_NE(piece, nullptr) << row;
        // The first one spawned fell lowest and started one row above the spawn point, the next two, ...
        const board::FallPass::Spawn& spawn = pass.result.spawns[row - 1];
        EXPECT_EQ(spawn.id, piece->id) << row;
        EXPECT_EQ(spawn.fromRow, 3 + row) << row;
        EXPECT_EQ(stepsOf(pass.result, piece->id), 3) << row;
    }
    EXPECT_EQ(pass.spawns[0].count, 1);

    // In play, the pictures land where their pieces are.
    useBooster(board, 1001, 3, 0);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(board->safeGetCell(row, 0, true)->getPosition(), BoardLayer::getGemPosition(row, 0)) << row;
}

TEST_F(CascadeTest, ASpawnPointNeverGivesTheSameKindTwiceInARow) {
    // Two colours: the cells entering one column alternate.
    BoardLayer* board = startBoard(
        {{"r b", "b r", "r b", "b r", "r b", "b r", "r b", "b r"}, {{"moves", 5}, {"color_num", 2}}});
    ASSERT_NE(board, nullptr);
    std::vector<std::pair<int, int>> column;
    for (int row = 1; row < 8; ++row) column.push_back({row, 0});
    // Draws that repeat themselves: the spawn point draws again.
    Pass pass = onePass(board, column, {ELE_RED, ELE_RED, ELE_BLUE, ELE_BLUE, ELE_BLUE});
    for (int row = 1; row < 7; ++row)
        EXPECT_NE(pass.grid.kindAt(row, 0), pass.grid.kindAt(row + 1, 0)) << row;
    EXPECT_EQ(pass.spawns[0].lastEleType, pass.grid.kindAt(7, 0));
    EXPECT_FALSE(pass.result.repeatedColour);
}

TEST_F(CascadeTest, WithOneColourNewCellsRepeatItAfterSomeDraws) {
    // Two columns: the reds that come in cannot line up.
    BoardLayer* board = startBoard({{"r b", "b r"}, {{"moves", 5}, {"color_num", 1}}});
    ASSERT_NE(board, nullptr);
    for (int round = 0; round < 3; ++round) {
        useBooster(board, 1001, 0, 0);
        EXPECT_EQ(board->safeGetCellType(0, 0), ELE_RED);
        EXPECT_EQ(board->safeGetCellType(1, 0), ELE_RED);
    }
    EXPECT_EQ(std::count_if(
                  logLines().begin(), logLines().end(),
                  [](const std::string& l) { return l.find("repeat their colour") != std::string::npos; }),
              1);
}

TEST_F(CascadeTest, FallsThroughHolesOnlyWhenTheLevelSaysSo) {
    // Column 0: a red over a hole over the slot that empties; column 1 stones, so nothing slides in.
    const std::vector<std::string> rows = {"r X", "# X", "b X"};
    BoardLayer* through = startBoard({rows, {{"moves", 5}, {"move_type", 0}}}, 1);
    ASSERT_NE(through, nullptr);
    GemCellEx* red = through->safeGetCell(2, 0, true);
    useBooster(through, 1001, 0, 0);  // the blue goes, and its stone beside it takes a hit
    EXPECT_EQ(through->safeGetCell(0, 0, true), red);
    EXPECT_THAT(picture(through), ElementsAre(testing::_, "# X5", "r X4"));

    BoardLayer* stops = startBoard({rows, {{"moves", 5}, {"move_type", 1}}}, 2);
    ASSERT_NE(stops, nullptr);
    useBooster(stops, 1001, 0, 0);
    EXPECT_THAT(picture(stops), ElementsAre("r X5", "# X5", ", X4"));
    EXPECT_TRUE(stops->enableExchange());  // a placeholder keeps the board playable
    EXPECT_FALSE(stops->safeGetCell(0, 0, true)->isVisible());
}

// A piece that falls out from under holes lets the one above them follow
// in the same pass, and the spawn point above refills in that pass too.
TEST_F(CascadeTest, APieceAboveHolesFollowsTheOneThatFellFromUnderThem) {
    BoardLayer* board = startBoard({{"g X", "# X", "# X", "b X", "y X"}, {{"moves", 5}, {"move_type", 0}}});
    ASSERT_NE(board, nullptr);
    const int green = board->grid().onBoard(4, 0)->id, blue = board->grid().onBoard(1, 0)->id;
    Pass pass = onePass(board, {{0, 0}}, {ELE_RED});
    EXPECT_TRUE(pass.result.moved);
    ASSERT_NE(pass.grid.onBoard(0, 0), nullptr);
    EXPECT_EQ(pass.grid.onBoard(0, 0)->id, blue);
    ASSERT_NE(pass.grid.onBoard(1, 0), nullptr);
    EXPECT_EQ(pass.grid.onBoard(1, 0)->id, green);
    EXPECT_EQ(stepsOf(pass.result, blue), 1);
    EXPECT_EQ(stepsOf(pass.result, green), 3);  // through both holes
    ASSERT_EQ(pass.result.spawns.size(), 1u);
    EXPECT_EQ(pass.grid.onBoard(4, 0)->id, pass.result.spawns[0].id);
}

TEST_F(CascadeTest, CellsSlideIntoSlotsNothingCanFallInto) {
    // The slot under the stone is reached from the upper right, with one diagonal step.
    BoardLayer* board = startBoard({{"X r b", "g y o", "b o g"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* red = board->safeGetCell(2, 1, true);
    Pass pass = onePass(board, {{1, 0}});
    EXPECT_EQ(pass.grid.at(pass.grid.index(1, 0)).id, red->pieceId);
    EXPECT_EQ(stepsOf(pass.result, red->pieceId), 1);
    useBooster(board, 1001, 1, 0);
    EXPECT_EQ(board->safeGetCell(1, 0, true), red);
    EXPECT_EQ(red->getPosition(), BoardLayer::getGemPosition(1, 0));
    EXPECT_THAT(picture(board)[1], testing::StartsWith("r "));
}

// A slide out of a column with no empty slot in it empties one there: in
// the same pass the right neighbour above falls straight into it, and the
// spawn point above that refills.
TEST_F(CascadeTest, ASlideOutOfAFullColumnLetsThatColumnFallAndRefill) {
    BoardLayer* board = startBoard({{"b g o", "X r b", "g y o", "b o g"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    const int red = board->grid().onBoard(2, 1)->id, green = board->grid().onBoard(3, 1)->id;
    Pass pass = onePass(board, {{1, 0}});
    EXPECT_TRUE(pass.result.moved);
    EXPECT_EQ(pass.grid.at(pass.grid.index(1, 0)).id, red);
    EXPECT_EQ(pass.grid.at(pass.grid.index(2, 1)).id, green);
    ASSERT_EQ(pass.result.spawns.size(), 1u);
    EXPECT_EQ(pass.grid.at(pass.grid.index(3, 1)).id, pass.result.spawns[0].id);
    EXPECT_EQ(stepsOf(pass.result, red), 1);
    EXPECT_EQ(stepsOf(pass.result, green), 1);
}

TEST_F(CascadeTest, PlaceholdersFillWhatNothingReachesAndLeaveAtTheNextFall) {
    BoardLayer* board = startBoard({{"X X X", "X X X", "b y g"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    useBooster(board, 1001, 0, 1);
    EXPECT_THAT(picture(board), ElementsAre("X5 X5 X5", "X5 X4 X5", "b , g"));
    qv::RefPtr<GemCellEx> placeholder = board->safeGetCell(0, 1, true);
    EXPECT_EQ(placeholder->specilElement, ELE_GAP2_MARK);
    // The next fall takes every placeholder away before anything falls, and puts new ones in.
    useBooster(board, 1001, 0, 0);
    EXPECT_EQ(placeholder->getParent(), nullptr);
    EXPECT_NE(board->safeGetCell(0, 1, true), placeholder.get());
    EXPECT_EQ(picture(board)[2], ", , g");
}

TEST_F(CascadeTest, ACountedSwapTakesOneMoveAndEachWaveScoresByItsCombo) {
    BoardLayer* board = startBoard({kTwoWaves, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 2, 0, DRAG_RIGHT), SwapOutcome::Accepted);
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4"));
    std::vector<std::string> scores = events.only("score");
    ASSERT_GE(scores.size(), 2u);
    EXPECT_EQ(scores[0], "score 30");  // three at 10
    EXPECT_EQ(scores[1], "score 90");  // three at 20
    std::vector<std::string> combos = events.only("combo");
    ASSERT_EQ(combos.size(), 1u);
    EXPECT_EQ(combos[0], "combo " + std::to_string(scores.size()));
    EXPECT_EQ(board->comboCount, 0);
    EXPECT_FALSE(board->isBusy);
}

TEST_F(CascadeTest, TheLastMoveLosesOnlyOnceTheBoardHasSettled) {
    BoardLayer* board = startBoard({kTwoWaves, {{"moves", 1}, {"num8", 20}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 2, 0, DRAG_RIGHT), SwapOutcome::Accepted);
    ASSERT_GE(events.lines.size(), 4u);
    EXPECT_EQ(events.lines[0], "moves 0");
    EXPECT_EQ(events.lines.back(), "lose " + std::to_string(board->score));
    EXPECT_THAT(events.lines[events.lines.size() - 2], testing::StartsWith("combo "));
    EXPECT_GE(events.only("score").size(), 2u);  // the cascade ran to its end first
    EXPECT_EQ(events.only("lose").size(), 1u);
    EXPECT_EQ(swap(board, 2, 1, DRAG_LEFT), SwapOutcome::Ignored);
}

TEST_F(CascadeTest, GoalsMetByTheLastMoveWinInsteadOfLosing) {
    BoardLayer* board =
        startBoard({kTwoWaves, {{"moves", 1}, {"num5", 3}, {"score_two", 50}, {"score_three", 100}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 2, 0, DRAG_RIGHT), SwapOutcome::Accepted);
    EXPECT_THAT(events.lines, Contains("collect 5").Times(3));
    EXPECT_THAT(events.only("lose"), testing::IsEmpty());
    std::vector<std::string> combos = events.only("combo");
    EXPECT_EQ(combos.back(), "combo 1000");
    EXPECT_EQ(events.lines.back(), "win " + std::to_string(board->score) + " 2");
    EXPECT_EQ(board->collectItems[0].count, 0);
}

TEST_F(CascadeTest, ALockedGemInALineOnlyLosesItsLock) {
    BoardLayer* board = startBoard({{"b g y", "y g r", "r r% b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    qv::RefPtr<GemCellEx> locked = board->safeGetCell(0, 1, true);
    ASSERT_TRUE(locked->isLock);
    EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    EXPECT_EQ(board->safeGetCell(0, 1, true), locked.get());
    EXPECT_FALSE(locked->isLock);
    EXPECT_EQ(locked->getChildByTag(GemCellEx::kLockPictureTag), nullptr);
    EXPECT_EQ(events.only("score")[0], "score 20");  // the two others went
}

TEST_F(CascadeTest, GlassUnderAMatchedGemLosesOneLayerPerWave) {
    BoardLayer* board = startBoard({{"b g y", "y g r", "r~~ r~ b"}, {{"moves", 5}, {"num2", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    ASSERT_NE(board->safeGetGlass(0, 0), nullptr);
    EXPECT_EQ(board->safeGetGlass(0, 0)->glassType, 1);
    EXPECT_EQ(board->safeGetGlass(0, 1), nullptr);  // its last layer broke
    EXPECT_THAT(events.only("collect"), ElementsAre("collect 2"));
    EXPECT_EQ(events.only("score")[0], "score 230");  // three gems at 10, two layers at 100
}

TEST_F(CascadeTest, VirusesAndLeavesBesideAMatchGo) {
    BoardLayer* board = startBoard({{"b  g  y", "v  l  r", "r  r  b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    // The virus and the leaf right above the line went with it.
    EXPECT_THAT(picture(board), Not(Contains(testing::HasSubstr("v"))));
    EXPECT_THAT(picture(board), Not(Contains(testing::HasSubstr("l"))));
    EXPECT_FALSE(board->isVirusDestroyed);  // reset when the board settled
    EXPECT_EQ(events.only("score")[0], "score 230");
}

TEST_F(CascadeTest, AGemTakenByAnEffectBreaksItsGlassButHitsNoNeighbour) {
    // Dragging (1,2) down lines up three reds with a column piece among
    // them; its sweep takes the glassed red between the virus and the leaf.
    BoardLayer* board = startBoard({{"g b y", "v r~ l", "y g r", "r r| o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    qv::RefPtr<GemCellEx> virus = board->safeGetCell(2, 0, true), leaf = board->safeGetCell(2, 2, true);
    ASSERT_EQ(move_player::dragCell(*board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    ASSERT_TRUE(runUntil([&] { return board->comboCount >= 1; }, 2));
    EXPECT_EQ(board->safeGetGlass(2, 1), nullptr);
    EXPECT_NE(board->safeGetCell(2, 0, true), nullptr);
    EXPECT_EQ(board->safeGetCell(2, 0, true), virus.get());
    EXPECT_EQ(board->safeGetCell(2, 2, true), leaf.get());
    settle(board);
    // Two reds lined up at 10, the column piece and the three it took at 15,
    // its line at 200, the glass at 100.
    EXPECT_EQ(events.only("score")[0], "score 380");
}

}  // namespace
