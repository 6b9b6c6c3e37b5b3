// Random play: thousands of random legal swaps on random boards (holes,
// specials, both "move_type"s, four to six colours), each made with real
// touches and run until the board is at rest. After every move the board
// must be whole: every slot of the window holds exactly one cell, at its own
// position and drawn there, no line of three is left, every cell on the map
// is in the board's arrays and the other way round, the move cost one move,
// and the score never went down. When a board goes, every object it made
// goes with it.
#include <gtest/gtest.h>

#include <random>

#include "platform/base/clock.h"
#include "play_fixture.h"
#include "random_play.h"

namespace {

constexpr int kBoards = 60;
constexpr int kMovesPerBoard = 80;

LevelPicture randomLevel(std::mt19937& rng) {
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    int columns = 5 + static_cast<int>(rng() % 5), rows = 5 + static_cast<int>(rng() % 5);
    LevelPicture level;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) {
            if (chance(6)) {
                line.append("# ");
            } else if (chance(4)) {
                line.push_back("rogbyp"[rng() % 6]);
                line.push_back("=|*"[rng() % 3]);
                line.push_back(' ');
            } else {
                line.append(". ");
            }
        }
        level.rows.push_back(line);
    }
    level.properties = {{"moves", 10000},
                        {"color_num", 4 + static_cast<int>(rng() % 3)},
                        {"move_type", static_cast<int>(rng() % 2)}};
    return level;
}

using RandomPlayTest = PlayTest;

TEST_F(RandomPlayTest, ThousandsOfSwapsKeepTheBoardWhole) {
    std::mt19937 rng(20260611);
    // A first board fills the caches (atlas, pictures) that outlive boards.
    startBoard(randomLevel(rng), 1000)->removeFromParent();
    int played = 0;
    for (int b = 0; b < kBoards; ++b) {
        qv::Clock::freezeAt(1'800'000'000 + b);
        std::size_t before = liveRefs();
        LevelPicture level = randomLevel(rng);
        BoardLayer* board = startBoard(level, b + 1);
        ASSERT_NE(board, nullptr);
        settle(board);
        for (int move = 0; move < kMovesPerBoard; ++move) {
            std::vector<RandomSwap> swaps = legalSwaps(board);
            if (swaps.empty()) break;
            RandomSwap s = swaps[rng() % swaps.size()];
            std::string what = "board ";
            what.append(std::to_string(b)).append(" move ").append(std::to_string(move));
            bool colourBomb =
                isColourBombPair(board->safeGetCell(s.row, s.col, false), swapPartner(board, s));
            int score = board->score, moves = board->movesLeft;
            ASSERT_EQ(move_player::dragCell(*board, s.row, s.col, s.direction), SwapOutcome::Accepted)
                << what;
            ASSERT_TRUE(move_player::runUntilAtRest(*board, 120)) << what << ": no rest";
            ++played;
            expectBoardWhole(board, what);
            if (HasFailure()) return;
            EXPECT_GE(board->score, score) << what;
            if (!colourBomb) {
                EXPECT_EQ(board->movesLeft, moves - 1) << what;
            }
        }
        board->removeFromParent();
        EXPECT_EQ(liveRefs(), before) << "board " << b << " left objects behind";
    }
    EXPECT_GE(played, 3000);
    // Many moves ran cascades of more than one wave.
    EXPECT_GT(events.only("score").size(), played * 1.2);
}

}  // namespace
