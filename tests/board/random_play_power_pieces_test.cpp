// Random play with specials: random boards thick with row, column and
// explosive pieces and colour bombs (and some locks and holes), with colour
// goals and few moves, played with random legal swaps through real touches
// until the round ends. After every move the board must be whole, the score
// must not have gone down and a counted swap must have cost one move; every
// round that ends reports exactly one of win or loss, and nothing after it;
// when a board goes, every object it made goes with it.
#include <gtest/gtest.h>

#include <random>

#include "platform/base/clock.h"
#include "play_fixture.h"
#include "random_play.h"

namespace {

constexpr int kBoards = 80;
constexpr int kMovesPerBoard = 60;

LevelPicture randomLevelWithSpecials(std::mt19937& rng) {
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    int columns = 5 + static_cast<int>(rng() % 5), rows = 5 + static_cast<int>(rng() % 5);
    LevelPicture level;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) {
            // Built a character at a time (GCC 12 warns wrongly about short string assignments).
            if (chance(4)) {
                line.push_back('#');
            } else {
                if (chance(4)) {
                    line.push_back('H');
                } else if (chance(14)) {
                    line.push_back("rogbyp"[rng() % 6]);
                    line.push_back("=|*"[rng() % 3]);
                } else {
                    line.push_back('.');
                }
                if (chance(3)) line.push_back('%');
            }
            line.push_back(' ');
        }
        level.rows.push_back(line);
    }
    int colours = 4 + static_cast<int>(rng() % 3);
    level.properties = {{"moves", 6 + static_cast<int>(rng() % 15)},
                        {"color_num", colours},
                        {"move_type", static_cast<int>(rng() % 2)},
                        {"score_two", 2000},
                        {"score_three", 6000}};
    // One or two colour goals; the first colours in play come from the pieces placed.
    for (int goal = 0; goal < 1 + static_cast<int>(rng() % 2); ++goal) {
        level.properties["num" + std::to_string(5 + rng() % 6)] = 10 + static_cast<int>(rng() % 30);
    }
    return level;
}

using RandomPlayTest = PlayTest;

TEST_F(RandomPlayTest, RoundsWithSpecialsAndColourBombsEndInExactlyOneResult) {
    std::mt19937 rng(20260712);
    startBoard(randomLevelWithSpecials(rng), 1000)->removeFromParent();
    int played = 0, won = 0, lost = 0;
    for (int b = 0; b < kBoards; ++b) {
        qv::Clock::freezeAt(1'900'000'000 + b);
        events.lines.clear();
        std::size_t before = liveRefs();
        BoardLayer* board = startBoard(randomLevelWithSpecials(rng), b + 1);
        ASSERT_NE(board, nullptr);
        settle(board);
        for (int move = 0; move < kMovesPerBoard && !events.ended(); ++move) {
            std::vector<RandomSwap> swaps = legalSwaps(board);
            if (swaps.empty()) break;
            RandomSwap s = swaps[rng() % swaps.size()];
            std::string what = "board " + std::to_string(b) + " move " + std::to_string(move);
            int score = board->score, moves = board->movesLeft;
            ASSERT_EQ(move_player::dragCell(*board, s.row, s.col, s.direction), SwapOutcome::Accepted)
                << what;
            ASSERT_TRUE(move_player::runUntilAtRest(*board, 120, [this] { return events.ended(); }))
                << what << ": no rest";
            ++played;
            EXPECT_GE(board->score, score) << what;
            if (!board->isBonusTime) {
                EXPECT_EQ(board->movesLeft, moves - 1) << what;
            }
            if (!events.ended()) expectBoardWhole(board, what);
            if (HasFailure()) return;
        }
        if (events.ended()) {
            // Whatever was still to come has time to come.
            ASSERT_TRUE(move_player::runUntilAtRest(*board, 60, [board] { return board->isGameOver; }));
            advance(3);
            std::size_t results = events.only("win").size() + events.only("lose").size();
            EXPECT_EQ(results, 1u) << "board " << b;
            std::string last = events.lines.back();
            EXPECT_TRUE(last.rfind("win", 0) == 0 || last.rfind("lose", 0) == 0)
                << "board " << b << ": " << last;
            won += !events.only("win").empty();
            lost += !events.only("lose").empty();
        }
        board->removeFromParent();
        EXPECT_EQ(liveRefs(), before) << "board " << b << " left objects behind";
    }
    EXPECT_GE(played, 600);
    // Both ends of a round came up.
    EXPECT_GT(won, 3);
    EXPECT_GT(lost, 3);
    std::printf("played %d won %d lost %d\n", played, won, lost);
}

}  // namespace
