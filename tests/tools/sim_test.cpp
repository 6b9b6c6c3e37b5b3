// The simulator's parts: the swaps its bots may choose are exactly those the
// board takes, the greedy bot ranks what it can see, a round replays from
// its seed, a round that cannot end is stuck, a lost round plays on with
// five more moves, and the figures a level's runs add up to.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <tuple>

#include "board/level_file.h"
#include "platform/io/file_utils.h"
#include "play_fixture.h"
#include "sim/sim_bots.h"
#include "sim/sim_run.h"
#include "sim/sim_stats.h"

namespace {

using sim::RunRecord;
using sim::Swap;

class SimTest : public PlayTest {
protected:
    // The level file of a picture, as a run reads it.
    sim::SimLevel levelFile(const LevelPicture& picture, int number = 1) {
        writeLevel(number, picture);
        return {qv::FileUtils::getInstance()->fullPathForFilename(level_file::contentName(number)), number};
    }
};

auto key(const Swap& s) {
    return std::tuple(s.row, s.col, static_cast<int>(s.direction));
}

TEST_F(SimTest, TheBotsChooseAmongExactlyTheSwapsTheBoardTakes) {
    const LevelPicture boards[] = {
        // Plain gems, a hole, a stone, a locked gem, a countdown bomb.
        {{"r g . b y", "g r # X r", "b y% g r@ b", ". r g b .", "y b r g y"}, {{"moves", 9}}},
        // Specials side by side, a colour bomb, a cloud and a leaf.
        {{"r= g| b y g", "H r b* g b", "y C1 l r y", "g b r y g", "b y g r| b"}, {{"moves", 9}}},
        // A line already stands: the board then takes any swap of two cells that may swap.
        {{"r r r b y", "g b y g b", "b y g b y", "y g b y g", "g b y g b"}, {{"moves", 9}}},
    };
    for (const LevelPicture& level : boards) {
        BoardLayer* board = startBoard(level);
        ASSERT_NE(board, nullptr);
        std::set<std::tuple<int, int, int>> legal;
        for (const Swap& s : sim::legalSwaps(*board))
            EXPECT_TRUE(legal.insert(key(s)).second) << "listed twice";
        EXPECT_FALSE(legal.empty());
        board->removeFromParent();
        for (int row = 0; row < 5; ++row) {
            for (int col = 0; col < 5; ++col) {
                for (DragDirection d : {DRAG_LEFT, DRAG_RIGHT, DRAG_UP, DRAG_DOWN}) {
                    // The same level and seed give the same board; each swap is tried on a fresh one.
                    BoardLayer* fresh = startBoard(level);
                    bool taken = move_player::dragCell(*fresh, row, col, d) == SwapOutcome::Accepted;
                    EXPECT_EQ(taken, legal.count(key({row, col, d})) == 1)
                        << level.rows[0] << ": " << row << "," << col << " " << move_player::directionName(d);
                    fresh->removeFromParent();
                }
            }
        }
    }
}

TEST_F(SimTest, TheGreedyBotRanksWhatASwapVisiblyDoes) {
    // Row 0 ends "r b r" under an r: (0,1) up lines up three reds. Row 0
    // (or row 2) also holds "b y b" beside a b: a line of three blues.
    const struct {
        const char* why;
        LevelPicture level;
        Swap better, worse;
    } cases[] = {
        {"a line of five over a line of three",
         {{"g b y g b", "r r y r r", "y g r b g", "b y g r y"}, {{"moves", 5}}},
         {1, 2, DRAG_UP},
         {1, 2, DRAG_RIGHT}},
        {"pieces of a goal's colour",
         {{"y g y g y b", "g r g y b g", "r b r b y b"}, {{"moves", 5}, {"num5", 10}}},
         {0, 1, DRAG_UP},
         {0, 4, DRAG_UP}},
        {"a stone beside the line",
         {{"y g y g y b", "g r g X b g", "r b r b y b"}, {{"moves", 5}}},
         {0, 4, DRAG_UP},
         {0, 1, DRAG_UP}},
        {"the lower of two equal lines",
         {{"y g y b y b", "g r g y b g", "r b r g y g"}, {{"moves", 5}}},
         {0, 1, DRAG_UP},
         {2, 4, DRAG_DOWN}},
        {"a line that lets a star fall",
         {{"y S y g b g", "g r g y b g", "r b r b y b"}, {{"moves", 5}, {"num1", 2}}},
         {0, 1, DRAG_UP},
         {0, 4, DRAG_UP}},
        {"a countdown bomb about to go off",
         {{"y g y g y b", "g r g y b g", "r@2 b r b y b"}, {{"moves", 5}}},
         {0, 1, DRAG_UP},
         {0, 4, DRAG_UP}},
        {"a colour bomb with the commoner colour",
         {{"y g y b y b", "g H g y b g", "r b r g y g"}, {{"moves", 5}}},
         {1, 1, DRAG_LEFT},
         {1, 1, DRAG_DOWN}},
    };
    for (const auto& c : cases) {
        BoardLayer* board = startBoard(c.level);
        ASSERT_NE(board, nullptr) << c.why;
        std::vector<Swap> moves = sim::legalSwaps(*board);
        for (const Swap& s : {c.better, c.worse})
            ASSERT_TRUE(std::count(moves.begin(), moves.end(), s))
                << c.why << ": a swap the board does not take";
        EXPECT_GT(sim::greedyValue(*board, c.better), sim::greedyValue(*board, c.worse)) << c.why;
        // The bot takes a swap of the highest value.
        std::mt19937_64 rng(1);
        double best = 0;
        for (const Swap& s : moves) best = std::max(best, sim::greedyValue(*board, s));
        EXPECT_EQ(sim::greedyValue(*board, sim::chooseSwap(sim::BotKind::Greedy, *board, moves, rng)), best)
            << c.why;
        board->removeFromParent();
    }
}

TEST_F(SimTest, ARoundReplaysFromItsSeed) {
    sim::SimLevel level =
        levelFile({std::vector<std::string>(7, ". . . . . . ."), {{"moves", 12}, {"num5", 15}}});
    for (sim::BotKind bot : {sim::BotKind::Greedy, sim::BotKind::Random}) {
        RunRecord first = sim::playRun(level, 41, bot);
        ASSERT_NE(first.result, RunRecord::kStuck) << first.stuckReason;
        EXPECT_EQ(sim::playRun(level, 42, bot).seed, 42);
        EXPECT_EQ(sim::playRun(level, 41, bot), first) << sim::botName(bot);
        EXPECT_GT(first.score, 0);
    }
    // Five colours: other seeds, other boards.
    std::set<std::uint64_t> boards;
    for (long long seed = 1; seed <= 6; ++seed)
        boards.insert(sim::playRun(level, seed, sim::BotKind::Random).startingBoard);
    EXPECT_EQ(boards.size(), 6u);
}

// Seed 30 of this level (eleven rows in view, three colours, no goals) once
// corrupted the heap on its way to the loss: the sanitizer build plays it to the end.
TEST_F(SimTest, ATallThreeColourRoundPlaysToItsEnd) {
    sim::SimLevel level{std::string(QV_SOURCE_DIR) + "/tests/board/levels/three_colours_tall.tmx", 0};
    RunRecord run = sim::playRun(level, 30, sim::BotKind::Greedy);
    EXPECT_EQ(run.result, RunRecord::kLost) << run.stuckReason;
    EXPECT_GT(run.swapsPlayed, 0);
}

TEST_F(SimTest, ARoundThatCannotSettleIsStuckWithItsSeedAndSwaps) {
    // One colour: every refill lines up again, so the first move never comes to rest.
    sim::SimLevel level =
        levelFile({{". . . .", ". . . .", ". . . .", ". . . ."}, {{"moves", 5}, {"color_num", 1}}});
    RunRecord run = sim::playRun(level, 7, sim::BotKind::Greedy);
    EXPECT_EQ(run.result, RunRecord::kStuck);
    EXPECT_EQ(run.seed, 7);
    EXPECT_THAT(run.stuckReason, ::testing::HasSubstr("swap 1 ("));
    EXPECT_THAT(run.stuckReason, ::testing::HasSubstr("did not come to rest"));
    EXPECT_EQ(run.swaps.size(), 1u);
}

TEST_F(SimTest, ALostRoundPlaysOnWithFiveMoreMoves) {
    // One move rarely clears six reds; six moves often do.
    sim::SimLevel level = levelFile(
        {std::vector<std::string>(6, ". . . . . ."), {{"moves", 1}, {"num5", 6}, {"color_num", 4}}});
    int lost = 0, wonLater = 0;
    for (long long seed = 1; seed <= 8; ++seed) {
        RunRecord run = sim::playRun(level, seed, sim::BotKind::Random);
        if (run.result == RunRecord::kStuck) continue;
        lost += run.result == RunRecord::kLost;
        wonLater += run.wonWithMoreMoves;
        if (run.result == RunRecord::kWon) {
            EXPECT_FALSE(run.wonWithMoreMoves);
        }
        EXPECT_FALSE(run.deadBoard);
    }
    EXPECT_GT(lost, 0);
    EXPECT_GT(wonLater, 0);
}

TEST(SimRun, TheBudgetOfARoundGrowsWithItsMovesAndStaysFiniteForAnyLevel) {
    EXPECT_DOUBLE_EQ(sim::roundBudgetSeconds(25), 60 * 30 + 300);
    EXPECT_DOUBLE_EQ(sim::roundBudgetSeconds(-7), sim::roundBudgetSeconds(0));
    double most = sim::roundBudgetSeconds(std::numeric_limits<int>::max());
    EXPECT_TRUE(std::isfinite(most));
    EXPECT_GT(most, sim::roundBudgetSeconds(25));
}

TEST(SimStats, WilsonIntervals) {
    const struct {
        int successes, trials;
        double rate, low, high;
    } cases[] = {
        {0, 10, 0, 0, 0.2775},        {10, 10, 1, 0.7225, 1}, {50, 100, 0.5, 0.4038, 0.5962},
        {1, 4, 0.25, 0.0456, 0.6994}, {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        sim::Rate r = sim::wilsonInterval(c.successes, c.trials);
        EXPECT_NEAR(r.rate, c.rate, 1e-4) << c.successes << "/" << c.trials;
        EXPECT_NEAR(r.low, c.low, 1e-4) << c.successes << "/" << c.trials;
        EXPECT_NEAR(r.high, c.high, 1e-4) << c.successes << "/" << c.trials;
    }
}

TEST(SimStats, NearestRankPercentiles) {
    EXPECT_EQ(sim::percentile({7}, 5), 7);
    EXPECT_EQ(sim::percentile({4, 1, 3, 2}, 50), 2);
    EXPECT_EQ(sim::percentile({4, 1, 3, 2}, 95), 4);
    std::vector<int> hundred(100);
    for (int i = 0; i < 100; ++i) hundred[i] = 100 - i;
    EXPECT_EQ(sim::percentile(hundred, 5), 5);
    EXPECT_EQ(sim::percentile(hundred, 95), 95);
}

TEST(SimStats, WhatTheRunsOfALevelAddUpTo) {
    auto run = [](RunRecord::Result result, int score, int stars, int movesLeft) {
        RunRecord r;
        r.result = result;
        r.score = score;
        r.stars = stars;
        r.movesLeft = movesLeft;
        return r;
    };
    std::vector<RunRecord> runs = {run(RunRecord::kWon, 5000, 3, 8),  run(RunRecord::kWon, 3000, 1, 2),
                                   run(RunRecord::kWon, 4000, 2, 5),  run(RunRecord::kLost, 1000, 0, 0),
                                   run(RunRecord::kLost, 2000, 0, 0), run(RunRecord::kStuck, 99999, 3, 40)};
    runs[3].wonWithMoreMoves = true;
    runs[4].deadBoard = true;
    runs[4].shuffles = 5;
    runs[0].shuffles = 1;
    runs[5].startingBoard = 1;
    sim::LevelSummary s = sim::summarize(runs);
    EXPECT_EQ(s.runs, 6);
    EXPECT_EQ(s.played, 5);
    EXPECT_EQ(s.wins, 3);
    EXPECT_EQ(s.distinctStartingBoards, 2);
    EXPECT_DOUBLE_EQ(s.winRate.rate, 0.6);
    EXPECT_DOUBLE_EQ(s.winRateWithMoreMoves.rate, 0.8);
    EXPECT_EQ(s.stars, (std::array<int, 3>{1, 1, 1}));
    EXPECT_EQ(s.movesLeftMedian, 5);
    EXPECT_EQ(s.movesLeftBest5, 8);
    ASSERT_TRUE(s.scores.has_value());
    EXPECT_EQ(*s.scores, (std::array<int, 5>{1000, 2000, 3000, 4000, 5000}));
    EXPECT_DOUBLE_EQ(s.shufflesPerRun, 1.2);
    EXPECT_DOUBLE_EQ(s.deadBoardLossesPerRun, 0.2);
    ASSERT_EQ(s.stuck.size(), 1u);  // and its score of 99999 counted nowhere
    EXPECT_EQ(s.stuck[0].score, 99999);

    sim::LevelSummary none = sim::summarize({run(RunRecord::kStuck, 0, 0, 0)});
    EXPECT_EQ(none.played, 0);
    EXPECT_FALSE(none.scores.has_value());
    EXPECT_FALSE(none.movesLeftMedian.has_value());
}

}  // namespace
