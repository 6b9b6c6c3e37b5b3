// Random play on boards with every obstacle and goal kind: glass of one to
// three layers (some over sea animals), locks, stones, clouds with and
// without diamonds, leaves, viruses and their sources, countdown bombs,
// stars with their exits, and goals of all ten kinds. Random legal swaps
// are made with real touches until the round ends. After every move the
// board must be whole, each goal's count must only have fallen, by exactly
// the items flown to the scene and never below 0, and a round whose goals
// are met must never report a loss. When a board goes, every object it
// made goes with it.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "platform/base/clock.h"
#include "platform/io/layout_reader.h"
#include "play_fixture.h"
#include "random_play.h"

namespace {

constexpr int kBoards = 60;
constexpr int kMovesPerBoard = 60;

std::string randomToken(std::mt19937& rng) {
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    auto colour = [&] { return std::string(1, "rogbyp"[rng() % 6]); };
    std::string token = ".";
    if (chance(4)) {
        token = "#";
    } else if (chance(4)) {
        token = "X" + std::to_string(1 + rng() % 5);
    } else if (chance(4)) {
        token = std::vector<std::string>{"C1", "C2", "c1"}[rng() % 3];
    } else if (chance(3)) {
        token = "l";
    } else if (chance(3)) {
        token = "v";
    } else if (chance(2)) {
        token = "V";
    } else if (chance(3)) {
        token = colour() + "@" + std::to_string(6 + rng() % 15);
    } else if (chance(3)) {
        token = "S";
    } else if (chance(4)) {
        token = colour() + "=|*"[rng() % 3];
    } else if (chance(1)) {
        token = "H";
    }
    if (token == "#") return token;
    if (chance(15)) token += std::string(1 + rng() % 3, '~');
    if (chance(5) && token != "." && token[0] != 'X') token += "%";
    return token;
}

LevelPicture randomLevel(std::mt19937& rng) {
    int columns = 5 + static_cast<int>(rng() % 4), rows = 5 + static_cast<int>(rng() % 4);
    LevelPicture level;
    int glass = 0, diamonds = 0;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) {
            std::string token = randomToken(rng);
            glass += token.find('~') != std::string::npos;
            diamonds += token[0] == 'C';
            line += token + " ";
        }
        level.rows.push_back(line);
    }
    level.properties = {{"moves", 20 + static_cast<int>(rng() % 30)},
                        {"color_num", 4 + static_cast<int>(rng() % 3)},
                        {"move_type", static_cast<int>(rng() % 2)}};
    int exits = 0;
    for (int col = 0; col < columns; ++col) {
        if (rng() % 3 != 0) continue;
        level.objects.push_back(LevelObject::at(0, col, {{"collect_star", 1}}));
        ++exits;
    }
    int animals = static_cast<int>(rng() % 3);
    for (int a = 0; a < animals; ++a) {
        int width = 1 + static_cast<int>(rng() % 2), height = 1 + static_cast<int>(rng() % 2);
        int row = static_cast<int>(rng() % (rows - height + 1)),
            col = static_cast<int>(rng() % (columns - width + 1));
        level.objects.push_back(LevelObject::area(row, col, width, height, {{"anima", 1 + a % 2}}));
    }
    // Goals of every kind, mostly ones the board can meet (so that rounds are won as well as lost).
    auto goal = [&](int kind, int most) {
        if (most > 0 && rng() % 3 == 0) level.properties["num" + std::to_string(kind)] = 1 + rng() % most;
    };
    goal(COL_ITEMS_STAR, exits ? 3 : 0);
    goal(COL_ITEMS_GLASS, glass);
    goal(COL_ITEMS_DIAMOND, diamonds);
    goal(COL_ITEMS_SEA_ANIMAL, animals);
    for (int kind = COL_ITEMS_ORANGE; kind <= COL_ITEMS_PINK; ++kind) goal(kind, 8);
    level.properties["num5"] = 1 + static_cast<int>(rng() % 8);  // every board has a goal
    return level;
}

class ObstacleRandomPlayTest : public PlayTest {
protected:
    // Each goal's count, checked against its start and the flights so far.
    void expectGoalsFell(const BoardLayer* board, const std::vector<CollectItem>& start,
                         std::vector<int>& last, std::size_t firstEvent, const std::string& what) {
        std::map<int, int> flown;
        for (std::size_t i = firstEvent; i < events.lines.size(); ++i) {
            const std::string& line = events.lines[i];
            if (line.rfind("collect ", 0) == 0) ++flown[std::stoi(line.substr(8))];
        }
        ASSERT_EQ(board->collectItems.size(), start.size()) << what;
        for (std::size_t g = 0; g < start.size(); ++g) {
            const CollectItem& goal = board->collectItems[g];
            ASSERT_EQ(goal.type, start[g].type) << what;
            EXPECT_LE(goal.count, last[g]) << what << ": goal " << goal.type << " went up";
            EXPECT_GE(goal.count, 0) << what << ": goal " << goal.type << " below 0";
            EXPECT_EQ(goal.count, start[g].count - flown[goal.type])
                << what << ": goal " << goal.type << " does not match its flights";
            last[g] = goal.count;
        }
    }
};

TEST_F(ObstacleRandomPlayTest, GoalsOnlyFallAndAMetRoundIsNeverLost) {
    std::mt19937 rng(20260702);
    // A board of every kind and every effect fill the caches (atlas, pictures, fonts, layouts) that outlive
    // boards.
    startBoard({{"# S r@5 C2 X3 l", "v V H # r= b~%", ". . . . # ."},
                {{"moves", 5}},
                {LevelObject::at(0, 0, {{"collect_star", 1}}), LevelObject::at(2, 1, {{"anima", 1}})}},
               1000)
        ->removeFromParent();
    for (const char* effect : {"ice", "lock", "bingdukuosan", "daojishi_quanping_baozha", "yanshi1",
                               "yanshi2", "yanshi3", "yanshi4", "yanshi5", "xingxing"}) {
        qv::LayoutReader::createNode(std::string("effect/play_effect_") + effect + ".csb");
    }
    int played = 0, won = 0, lost = 0;
    for (int b = 0; b < kBoards; ++b) {
        qv::Clock::freezeAt(1'900'000'000 + b);
        std::size_t before = liveRefs();
        events.lines.clear();
        BoardLayer* board = startBoard(randomLevel(rng), b + 1);
        ASSERT_NE(board, nullptr);
        board->appLevel = 20;  // every effect shows
        settle(board);
        const std::vector<CollectItem> start = board->collectItems;
        std::vector<int> last;
        for (const CollectItem& goal : start) last.push_back(goal.count);
        bool metBefore = false;
        for (int move = 0; move < kMovesPerBoard && !events.ended(); ++move) {
            std::vector<RandomSwap> swaps = legalSwaps(board);
            if (swaps.empty()) {
                // The once-a-second no-move check shuffles the board (or, with nothing to shuffle, leaves
                // it).
                advance(1.5);
                ASSERT_TRUE(move_player::runUntilAtRest(*board, 120, [&] { return events.ended(); }));
                swaps = legalSwaps(board);
            }
            if (swaps.empty() || events.ended()) break;
            RandomSwap s = swaps[rng() % swaps.size()];
            std::string what = "board " + std::to_string(b) + " move " + std::to_string(move);
            int score = board->score;
            ASSERT_EQ(move_player::dragCell(*board, s.row, s.col, s.direction), SwapOutcome::Accepted)
                << what;
            ASSERT_TRUE(move_player::runUntilAtRest(*board, 120, [&] { return events.ended(); }))
                << what << ": no rest";
            ++played;
            expectGoalsFell(board, start, last, 0, what);
            EXPECT_GE(board->score, score) << what;
            bool met = board->isCollectFull;
            EXPECT_FALSE(metBefore && !met) << what << ": met goals came undone";
            if (met) {
                EXPECT_TRUE(events.only("lose").empty()) << what << ": the goals were met, yet lost";
            }
            metBefore = met;
            if (!events.ended()) expectBoardWhole(board, what);
            if (HasFailure()) return;
        }
        if (board->isCollectFull) {
            // The win comes once the bonus has run.
            move_player::runUntilAtRest(*board, 120, [&] { return events.ended(); });
            EXPECT_EQ(events.only("win").size(), 1u) << "board " << b;
            EXPECT_TRUE(events.only("lose").empty()) << "board " << b;
        }
        won += !events.only("win").empty();
        lost += !events.only("lose").empty();
        EXPECT_LE(events.only("lose").size(), 1u) << "board " << b << " lost twice";
        board->removeFromParent();
        EXPECT_EQ(liveRefs(), before) << "board " << b << " left objects behind";
    }
    EXPECT_GE(played, 1000);
    // Rounds end every way: won, lost (bombs, moves) and still going.
    EXPECT_GT(won, 0);
    EXPECT_GT(lost, 0);
}

}  // namespace
