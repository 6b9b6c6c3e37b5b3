// Collect targets: what each removed cell counts for, goals that reach 0,
// sea animals freed once no glass covers them, stars brought in by the
// refill and collected at their exits, and the win when the last move meets
// the goals.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/rules/goals.h"
#include "obstacle_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The scene's side of a flight: where each item was collected and with which picture.
struct Flights : BoardEvents {
    void onCellMoveToCollectPoint(qv::Vec2 point, COL_ITEMS_TYPE kind, qv::Sprite* picture) override {
        BoardEvents::onCellMoveToCollectPoint(point, kind, picture);
        points.push_back(point);
        pictures.push_back(picture);
    }
    std::vector<qv::Vec2> points;
    std::vector<qv::Sprite*> pictures;
};

class GoalsTest : public ObstacleTest {
protected:
    BoardLayer* startWithFlights(const LevelPicture& level, int number = 1) {
        BoardLayer* board = startBoard(level, number);
        if (!board) return nullptr;
        flights.board = board;
        board->delegate = &flights;
        return board;
    }
    std::vector<int> counts(const BoardLayer* board) const {
        std::vector<int> left;
        for (const CollectItem& item : board->collectItems) left.push_back(item.count);
        return left;
    }
    Flights flights;
};

TEST_F(GoalsTest, EachRemovedCellCountsForTheGoalOfItsKind) {
    std::map<std::string, int> everyGoal;
    for (int kind = 1; kind <= 10; ++kind) everyGoal["num" + std::to_string(kind)] = 5;
    everyGoal["moves"] = 5;
    BoardLayer* board = startWithFlights({{"r r= y@ H S", "C1 v l X p*", "o| g b~ V c1"}, everyGoal});
    ASSERT_NE(board, nullptr);
    struct Case {
        int row, col;
        bool glass;
        int kind;  // 0: counts for nothing
    };
    const Case cases[] = {
        {2, 0, false, COL_ITEMS_RED},
        {2, 1, false, COL_ITEMS_RED},
        {2, 2, false, COL_ITEMS_YELLOW},
        {2, 3, false, 0},
        {2, 4, false, COL_ITEMS_STAR},
        {1, 0, false, COL_ITEMS_DIAMOND},
        {1, 1, false, 0},
        {1, 2, false, 0},
        {1, 3, false, 0},
        {1, 4, false, COL_ITEMS_PINK},
        {0, 0, false, COL_ITEMS_ORANGE},
        {0, 1, false, COL_ITEMS_GREEN},
        {0, 2, false, COL_ITEMS_BLUE},
        {0, 2, true, COL_ITEMS_GLASS},
        {0, 3, false, 0},
        {0, 4, false, COL_ITEMS_DIAMOND},
    };
    std::vector<CollectItem> goals = board->collectItems;
    const board::Grid& grid = board->grid();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << (c.glass ? " glass" : ""));
        ELE_TYPE kind = c.glass ? ELE_GLASS : grid.kindAt(c.row, c.col);
        std::vector<int> before;
        for (const CollectItem& item : goals) before.push_back(item.count);
        board::GoalCount count = board::countGoal(goals, board::goalKindOf(kind));
        std::vector<int> expected = before, after;
        if (c.kind) expected[c.kind - 1] -= 1;  // the goals are listed by kind, 1 to 10
        for (const CollectItem& item : goals) after.push_back(item.count);
        EXPECT_EQ(after, expected);
        EXPECT_EQ(count.counted, c.kind != 0);
        if (c.kind) {
            EXPECT_EQ(count.type, c.kind);
        }
    }
}

TEST_F(GoalsTest, AMetGoalTakesNoMoreAndOnceAllAreMetCountingStops) {
    std::vector<CollectItem> goals = {{COL_ITEMS_RED, 1}, {COL_ITEMS_BLUE, 2}};
    EXPECT_TRUE(board::countGoal(goals, COL_ITEMS_RED).counted);
    board::GoalCount met = board::countGoal(goals, COL_ITEMS_RED);  // red is met: no count below 0
    EXPECT_FALSE(met.counted);
    EXPECT_FALSE(met.allMet);
    EXPECT_EQ(goals[0].count, 0);
    EXPECT_TRUE(board::countGoal(goals, COL_ITEMS_BLUE).counted);
    EXPECT_TRUE(board::countGoal(goals, COL_ITEMS_BLUE).allMet);
    EXPECT_EQ(goals[1].count, 0);

    // In play: the reds lined up meet the goal; the bonus that follows takes
    // more reds, and none of them is counted or flown.
    BoardLayer* board = startWithFlights({{"b r y", "r y r", "y b g"}, {{"moves", 5}, {"num5", 3}}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(move_player::dragCell(*board, 2, 1, DRAG_DOWN), SwapOutcome::Accepted);
    ASSERT_TRUE(move_player::runUntilAtRest(*board, 60, [&] { return flights.ended(); }));
    EXPECT_EQ(counts(board), (std::vector<int>{0}));
    EXPECT_THAT(flights.only("collect"), ElementsAre("collect 5", "collect 5", "collect 5"));
    EXPECT_TRUE(board->isCollectFull);
    EXPECT_FALSE(flights.only("win").empty());
}

TEST_F(GoalsTest, ASeaAnimalIsFreedWhenNoGlassCoversItAnyMore) {
    // The animal lies under the two left glasses; the third only touches its edge.
    BoardLayer* board = startWithFlights({{"X X X", "b y g", "r~ o~ p~", "g b y"},
                                          {{"moves", 5}, {"num4", 1}, {"num5", 9}},
                                          {LevelObject::area(1, 0, 2, 1, {{"anima", 1}})}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->seaAnimalSprites.size(), 1u);
    qv::RefPtr<qv::Sprite> animal = board->seaAnimalSprites[0];
    // The hammer takes one piece as a line-up would, and its glass.
    auto removeAt = [&](int row, int col) { useBooster(board, 1001, row, col); };
    int before = board->score;
    removeAt(1, 0);
    EXPECT_EQ(board->seaAnimalSprites.size(), 1u);
    EXPECT_THAT(flights.only("collect 4"), IsEmpty());
    EXPECT_EQ(board->score - before, 10 + 100);  // the piece and its glass
    before = board->score;
    removeAt(1, 1);
    EXPECT_THAT(flights.only("collect 4"), ElementsAre("collect 4"));
    // Its 1000 points come with the wave that freed it.
    EXPECT_EQ(board->score - before, 10 + 100 + 1000);
    EXPECT_TRUE(board->seaAnimalSprites.empty());
    EXPECT_NE(board->safeGetGlass(1, 2), nullptr);
    // It flies from the middle of its picture, and the scene gets the picture.
    ASSERT_FALSE(flights.pictures.empty());
    EXPECT_EQ(flights.pictures.back(), animal.get());
    EXPECT_EQ(flights.points.back(), board->tiledMap->convertToWorldSpace(qv::Vec2(64, 64 + 32)));
    before = board->score;
    removeAt(0, 2);
    EXPECT_EQ(board->score - before, 10);
}

TEST_F(GoalsTest, ASeaAnimalFreedByTheLastMoveCountsForTheWinsScore) {
    // Swapping (0,2) up lines up the three reds on the glass over the animal.
    BoardLayer* board =
        startWithFlights({{"X X X", "b y g", "r~ r~ o~", "g b r"},
                          {{"moves", 1}, {"num4", 1}, {"score_two", 1200}, {"score_three", 5000}},
                          {LevelObject::area(1, 0, 2, 1, {{"anima", 1}})}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(move_player::dragCell(*board, 0, 2, DRAG_UP), SwapOutcome::Accepted);
    ASSERT_TRUE(move_player::runUntilAtRest(*board, 60, [&] { return flights.ended(); }));
    // Three pieces at 10, three glasses at 100 and the animal's 1000: two stars.
    EXPECT_EQ(flights.lines.back(), "win 1330 2");
}

TEST_F(GoalsTest, TwoStarsInARowFromOneSpawnPointAreBothStars) {
    // Dragging (0,0) right clears column 0: its spawn point brings three new
    // cells, the first two stars (none on the board, then one of two missing
    // with three moves left). A spawn point does not repeat a colour; a star
    // is no colour and stays a star.
    BoardLayer* board = startBoard({{"r g b", "r b g", "g r y"}, {{"moves", 4}, {"num1", 2}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 0, 0, DRAG_RIGHT), SwapOutcome::Accepted);
    int stars = 0;
    for (const GemCellEx* cell : board->cells) {
        if (!cell || cell->specilElement != ELE_STAR) continue;
        ++stars;
        EXPECT_EQ(cell->eleType, ELE_STAR);
        EXPECT_EQ(board::goalKindOf(cell->eleType), COL_ITEMS_STAR);
    }
    EXPECT_EQ(stars, 2);
}

TEST_F(GoalsTest, TheRefillBringsStarsByTheStarsMissingAndTheMovesLeft) {
    struct Case {
        int movesLeft, missing, onBoard, expected;
    };
    const Case cases[] = {
        {4, 3, 1, 1},                                            // (3 - 1) / (4 - 2) + 0.5
        {8, 3, 1, 0},                                            // only in the last three to five moves
        {2, 3, 1, 0}, {5, 2, 0, 1},                              // none on the board: always one
        {9, 1, 0, 1}, {3, 2, 2, 0},                              // as many on the board as are missing
        {3, 4, 1, 3}, {5, 3, 1, 1}, {5, 2, 1, 0}, {0, 0, 0, 0},  // no star goal
    };
    int level = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.movesLeft << " moves, " << c.missing << " missing, " << c.onBoard
                                        << " on the board");
        std::string row;
        for (int col = 0; col < 4; ++col) row += col < c.onBoard ? "S " : ". ";
        BoardLayer* board =
            startBoard({{row, ". . . ."}, {{"moves", c.movesLeft}, {"num1", c.missing}}}, level++);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board::starsInWindow(board->grid()), c.onBoard);
        EXPECT_EQ(board::shouldCreateStar(board->collectItems, board->grid(), board->movesLeft), c.expected);
        board->removeFromParent();
    }
}

TEST_F(GoalsTest, AStarComesInWhileNoneIsOnTheBoardAndNeverWithoutAStarGoal) {
    struct Case {
        int starGoal, starsAfter;
    };
    int level = 1;
    for (Case c : {Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(c.starGoal);
        std::map<std::string, int> properties = {{"moves", 5}, {"num5", 20}};
        if (c.starGoal) properties["num1"] = c.starGoal;
        BoardLayer* board = startBoard({{". . . .", ". . . .", "b r g y", "r b r g"}, properties}, level++);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(swap(board, 0, 1, DRAG_UP), SwapOutcome::Accepted);
        EXPECT_EQ(board::starsInWindow(board->grid()), c.starsAfter);
        board->removeFromParent();
    }
}

TEST_F(GoalsTest, AStarReachingItsExitIsCollectedAndTheFallGoesOn) {
    // Dragging (0,0) right lines up the reds of column 1; the star above them falls onto its exit.
    BoardLayer* board = startWithFlights({{"X X X", "b S b", "g r y", "y r b", "r g g"},
                                          {{"moves", 5}, {"num1", 2}},
                                          {LevelObject::at(0, 1, {{"collect_star", 1}})}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->starExitIndexes, std::vector<int>{1});
    qv::RefPtr<GemCellEx> star = at(board, 3, 1);
    EXPECT_EQ(swap(board, 0, 0, DRAG_RIGHT), SwapOutcome::Accepted);
    EXPECT_THAT(flights.only("collect"), ElementsAre("collect 1"));
    // From where it stands on the exit (still in its landing bounce).
    EXPECT_EQ(flights.points.back(), board->tiledMap->convertToWorldSpace(star->getPosition()));
    EXPECT_NEAR(star->getPositionY(), BoardLayer::getGemPosition(0, 1).y, 10);
    EXPECT_EQ(star->getParent(), nullptr);
    EXPECT_EQ(board::missingOf(board->collectItems, COL_ITEMS_STAR), 1);
    EXPECT_EQ(board::starsInWindow(board->grid()), 0);
    EXPECT_TRUE(board->enableExchange());  // the fall went on and the board came to rest
}

TEST_F(GoalsTest, GlassGoalsMetByTheLastMoveWin) {
    BoardLayer* board = startBoard({{"b g y", "y g r", "r~ r b~"}, {{"moves", 1}, {"num2", 1}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    EXPECT_THAT(events.only("collect"), ElementsAre("collect 2"));
    EXPECT_THAT(events.only("lose"), IsEmpty());
    EXPECT_EQ(events.lines.back(), "win " + std::to_string(board->score) + " 3");
}

}  // namespace
