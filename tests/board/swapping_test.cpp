// Swap input through real touches: selection, the drags that swap, the
// drags that do nothing, refused swaps, and the swap's movement and commit.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/random.h"
#include "play_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr const char* kNoSwapSound = "sounds/6sound_no_swap.ogg";

class SwappingTest : public PlayTest {
protected:
    GemCellEx* at(BoardLayer* board, int row, int col) { return board->safeGetCell(row, col, true); }
};

TEST_F(SwappingTest, TapsSelectAndDeselectButNeverSwap) {
    BoardLayer* board = startBoard({{"b g b", "g b g", "r g r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    std::vector<std::string> before = picture(board);
    tap(canvasPoint(board, 0, 1));
    EXPECT_EQ(board->selectedGem, at(board, 0, 1));
    tap(canvasPoint(board, 1, 1));  // the neighbour that would make g g g
    EXPECT_EQ(board->selectedGem, at(board, 1, 1));
    tap(canvasPoint(board, 1, 1));
    EXPECT_EQ(board->selectedGem, nullptr);
    settle(board);
    EXPECT_EQ(picture(board), before);
    EXPECT_THAT(events.lines, IsEmpty());
    EXPECT_FALSE(board->isTouching);
}

TEST_F(SwappingTest, AnAcceptedSwapMovesForAFifthOfASecondThenCommits) {
    BoardLayer* board = startBoard({{"y b y", "g b g", "r g r", "b y b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* green = at(board, 1, 1);
    GemCellEx* blue = at(board, 2, 1);
    EXPECT_EQ(move_player::dragCell(*board, 1, 1, DRAG_UP), SwapOutcome::Accepted);
    EXPECT_EQ(board->selectedGem, nullptr);
    EXPECT_EQ(board->swapFromIndex, board->index(1, 1));
    EXPECT_EQ(board->swapToIndex, board->index(2, 1));
    advance(0.1);
    // Half way: both cells on their way, the array not changed yet.
    EXPECT_GT(green->getPositionY(), BoardLayer::getGemPosition(1, 1).y + 10);
    EXPECT_LT(blue->getPositionY(), BoardLayer::getGemPosition(2, 1).y - 10);
    EXPECT_EQ(at(board, 1, 1), green);
    advance(0.11);
    // Committed and resolving: the green line of row 2 is gone from the array.
    EXPECT_EQ(at(board, 1, 1), blue);
    EXPECT_EQ(blue->row, 1);
    EXPECT_TRUE(board->isBusy);
    settle(board);
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4"));
    EXPECT_THAT(effectsPlayed(), Not(Contains(kNoSwapSound)));
}

TEST_F(SwappingTest, ARefusedSwapGoesThereAndBackWithItsSoundAndCostsNoMove) {
    BoardLayer* board = startBoard({{"y b y", "g r g", "r y r"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    std::vector<std::string> before = picture(board);
    GemCellEx* red = at(board, 0, 0);
    qv::Vec2 home = red->getPosition();
    EXPECT_EQ(move_player::dragCell(*board, 0, 0, DRAG_RIGHT), SwapOutcome::Refused);
    EXPECT_THAT(effectsPlayed(), ElementsAre(kNoSwapSound));
    advance(0.27);
    EXPECT_NEAR(red->getPositionX(), BoardLayer::getGemPosition(0, 1).x, 1);  // there, pausing
    advance(0.3);
    EXPECT_EQ(red->getPosition(), home);  // and back
    settle(board);
    EXPECT_EQ(picture(board), before);
    EXPECT_EQ(board->movesLeft, 5);
    EXPECT_FALSE(board->isCountMove);
    EXPECT_THAT(events.lines, IsEmpty());

    // A plain gem with a special is no swap without a line either.
    board->removeFromParent();
    BoardLayer* special = startBoard({{"y b y", "g r= g", "r y r"}, {{"moves", 5}}}, 2);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(swap(special, 1, 1, DRAG_LEFT), SwapOutcome::Refused);
    EXPECT_EQ(special->movesLeft, 5);
}

TEST_F(SwappingTest, CellsThatCannotSwapIgnoreDragsBothWays) {
    // Each obstacle sits where a red would complete r r r in the bottom row.
    const struct {
        const char* what;
        const char* token;
    } blockers[] = {{"stone", "X"},           {"cloud", "c"},       {"virus", "v"},       {"hole", "#"},
                    {"countdown bomb", "b@"}, {"locked gem", "b%"}, {"virus source", "V"}};
    int level = 1;
    for (const auto& b : blockers) {
        std::string bottom = std::string("r ") + b.token + " r r";
        BoardLayer* board = startBoard({{"g  b  g  b", "b  r  b  g", bottom}, {{"moves", 5}}}, level++);
        ASSERT_NE(board, nullptr) << b.what;
        std::vector<std::string> before = picture(board);
        EXPECT_EQ(swap(board, 0, 1, DRAG_UP), SwapOutcome::Ignored) << b.what;
        EXPECT_EQ(swap(board, 1, 1, DRAG_DOWN), SwapOutcome::Ignored) << b.what;
        EXPECT_EQ(picture(board), before) << b.what;
        EXPECT_THAT(effectsPlayed(), IsEmpty()) << b.what;
        EXPECT_EQ(board->movesLeft, 5) << b.what;
    }
}

TEST_F(SwappingTest, NoSwapWhileTheBoardIsNotAtRest) {
    BoardLayer* board = startBoard({{"y b y o", "g b g o", "r g r y", "b y b o"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(move_player::dragCell(*board, 1, 1, DRAG_UP), SwapOutcome::Accepted);
    // While the cells of the first swap are still moving, another drag into one of them
    // (the one whose arrival commits the first swap).
    EXPECT_EQ(move_player::dragCell(*board, 3, 1, DRAG_DOWN), SwapOutcome::Ignored);
    // While the cascade runs (anything still falls).
    advance(0.4);
    ASSERT_TRUE(board->isBusy);
    EXPECT_EQ(move_player::dragCell(*board, 0, 3, DRAG_UP), SwapOutcome::Ignored);
    settle(board);
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4"));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_EQ(at(board, row, col)->getPosition(), BoardLayer::getGemPosition(row, col)) << row << col;
        }
    }

    // An empty slot anywhere in the window (here between a wave and its fall): not at rest.
    EXPECT_TRUE(board->enableExchange());
    std::optional<Drag> move = anyMove(board);
    ASSERT_TRUE(move);
    ASSERT_EQ(move_player::dragCell(*board, move->row, move->col, move->direction), SwapOutcome::Accepted);
    int combos = board->comboCount;
    ASSERT_TRUE(runUntil([&] { return board->comboCount > combos; }, 2));
    EXPECT_FALSE(board->enableExchange());
    settle(board);
    EXPECT_TRUE(board->enableExchange());
}

TEST_F(SwappingTest, SpecialPairsAndColourBombsSwapWithoutALine) {
    // The pair's rows (1 to 3) are out of the colour bomb's reach.
    BoardLayer* board =
        startBoard({{"o  g  o  g", "g  b  y  b", "b= r* g  y", "y  o  b  r", "g  y  o  H", "o  g  y  b"},
                    {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    qv::RefPtr<GemCellEx> row = at(board, 3, 0), blast = at(board, 3, 1), bomb = at(board, 1, 3);
    EXPECT_EQ(swap(board, 3, 0, DRAG_RIGHT), SwapOutcome::Accepted);
    // Both fired and went (what they hit around them is the specials' own business).
    EXPECT_EQ(row->getParent(), nullptr);
    EXPECT_EQ(blast->getParent(), nullptr);
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4"));

    ASSERT_EQ(at(board, 1, 3), bomb.get());
    EXPECT_EQ(swap(board, 1, 3, DRAG_DOWN), SwapOutcome::Accepted);
    EXPECT_EQ(bomb->getParent(), nullptr);
    EXPECT_THAT(events.only("moves"), ElementsAre("moves 4", "moves 3"));
}

TEST_F(SwappingTest, TheTutorialAllowsOnlyItsOwnSwap) {
    BoardLayer* board = startBoard({{"y b y", "g b g", "r g r", "b y b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    board->setIsGuideShow(true);
    std::vector<std::string> before = picture(board);
    EXPECT_EQ(swap(board, 1, 1, DRAG_UP), SwapOutcome::Ignored);
    EXPECT_EQ(swap(board, 0, 0, DRAG_RIGHT), SwapOutcome::Ignored);  // no refusal sound either
    EXPECT_EQ(picture(board), before);
    EXPECT_THAT(effectsPlayed(), IsEmpty());
    at(board, 1, 1)->setIsGuideGem(true);
    at(board, 2, 1)->setIsGuideGem(true);
    EXPECT_EQ(swap(board, 1, 1, DRAG_UP), SwapOutcome::Accepted);
}

TEST_F(SwappingTest, RowsOutOfViewTakeNoPartInPlay) {
    // Two rows shown; the bottom one is out of view, under the lower background strip.
    BoardLayer* board = startBoard({{"r g r", "g r g", "b g b"}, {{"moves", 5}, {"row", 2}}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->showBottomRow, 1);
    tap(canvasPoint(board, 0, 1));
    EXPECT_EQ(board->selectedGem, nullptr);
    // Dragged up it would make g g g in view.
    EXPECT_EQ(swap(board, 0, 1, DRAG_UP), SwapOutcome::Ignored);
    EXPECT_EQ(swap(board, 1, 1, DRAG_DOWN), SwapOutcome::Ignored);
    EXPECT_EQ(board->movesLeft, 5);
}

// The simulator's swap without the touch dispatcher: for a board alone in
// its scene, the same outcome, reports, sounds and board as a finger's drag,
// random draws and all; a second swap while the first moves is ignored alike.
TEST_F(SwappingTest, TheSwapWithoutTouchesDoesWhatTheFingerDoes) {
    const struct {
        const char* what;
        std::vector<std::string> rows;
        int row, col;
        DragDirection d;
        SwapOutcome outcome;
    } cases[] = {
        {"a line of greens", {"y b y", "g b g", "r g r", "b y b"}, 1, 1, DRAG_UP, SwapOutcome::Accepted},
        {"no line", {"y b y", "g r g", "r y r"}, 0, 0, DRAG_RIGHT, SwapOutcome::Refused},
        {"off the board's edge", {"y b y", "g r g", "r y r"}, 0, 2, DRAG_RIGHT, SwapOutcome::Ignored},
        {"a special pair", {"y b y", "g r= g", "r b| r"}, 1, 1, DRAG_DOWN, SwapOutcome::Accepted},
    };
    using Way = SwapOutcome (*)(BoardLayer&, int, int, DragDirection);
    for (const auto& c : cases) {
        struct Played {
            SwapOutcome first, second;
            std::vector<std::string> lines, sounds, picture;
        } played[2];
        const Way ways[] = {move_player::dragCell, move_player::swapCell};
        for (int way = 0; way < 2; ++way) {
            SCOPED_TRACE(std::string(c.what) + (way ? ", without touches" : ", by touches"));
            scene()->removeAllChildren();
            events.lines.clear();
            qv::Lcg48::shared().seed(7);
            qv::SharedRandom::shared().seed(7);
            BoardLayer* board = startBoard({c.rows, {{"moves", 5}}});
            ASSERT_NE(board, nullptr);
            std::size_t soundsBefore = effectsPlayed().size();
            played[way].first = ways[way](*board, c.row, c.col, c.d);
            played[way].second = ways[way](*board, c.row, c.col, c.d);
            settle(board);
            EXPECT_EQ(board->selectedGem, nullptr);
            EXPECT_FALSE(board->isTouching);
            played[way].lines = events.lines;
            std::vector<std::string> sounds = effectsPlayed();
            played[way].sounds.assign(sounds.begin() + static_cast<long>(soundsBefore), sounds.end());
            played[way].picture = picture(board);
        }
        EXPECT_EQ(played[0].first, c.outcome) << c.what;
        EXPECT_EQ(played[1].first, played[0].first) << c.what;
        EXPECT_EQ(played[1].second, played[0].second) << c.what;
        EXPECT_EQ(played[1].lines, played[0].lines) << c.what;
        EXPECT_EQ(played[1].sounds, played[0].sounds) << c.what;
        EXPECT_EQ(played[1].picture, played[0].picture) << c.what;
    }
}

// A run that sends no touches builds cells that listen for none; the swap
// without touches still plays on them.
TEST_F(SwappingTest, CellsMadeWhileTouchesAreNotHeardTakeOnlyTheSwapWithoutTouches) {
    const std::vector<std::string> rows = {"y b y", "g b g", "r g r", "b y b"};
    GemCellEx::setTouchesHeard(false);
    BoardLayer* deaf = startBoard({rows, {{"moves", 5}}});
    GemCellEx::setTouchesHeard(true);
    ASSERT_NE(deaf, nullptr);
    EXPECT_EQ(move_player::dragCell(*deaf, 1, 1, DRAG_UP), SwapOutcome::Ignored);
    EXPECT_EQ(move_player::swapCell(*deaf, 1, 1, DRAG_UP), SwapOutcome::Accepted);
    deaf->removeFromParent();
    BoardLayer* hearing = startBoard({rows, {{"moves", 5}}});
    ASSERT_NE(hearing, nullptr);
    EXPECT_EQ(move_player::dragCell(*hearing, 1, 1, DRAG_UP), SwapOutcome::Accepted);
}

TEST_F(SwappingTest, NoInputBeforeTheStartOrAfterTheEnd) {
    BoardLayer* board = makeBoard({{"y b y", "g b g", "r g r", "b y b"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(move_player::dragCell(*board, 1, 1, DRAG_UP), SwapOutcome::Ignored);
    board->start();
    EXPECT_EQ(move_player::dragCell(*board, 1, 1, DRAG_UP), SwapOutcome::Ignored);
    advance(1.0 / 60);
    EXPECT_EQ(move_player::dragCell(*board, 1, 1, DRAG_UP), SwapOutcome::Accepted);
}

TEST_F(SwappingTest, NoInputOnceTheMovesAreOutOrDuringTheBonus) {
    // Dragging (1,1) up lines up the greens of row 2.
    const std::vector<std::string> rows = {"y b y", "g b g", "r g r", "b y b"};
    BoardLayer* lost = startBoard({rows, {{"moves", 1}}});
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(swap(lost, 1, 1, DRAG_UP), SwapOutcome::Accepted);
    ASSERT_TRUE(lost->isMovesOut);
    std::optional<Drag> next = anyMove(lost);
    ASSERT_TRUE(next);
    EXPECT_EQ(move_player::dragCell(*lost, next->row, next->col, next->direction), SwapOutcome::Ignored);
    lost->removeFromParent();
    events.lines.clear();

    // The greens meet the goal; the bonus that follows takes no swap.
    BoardLayer* won = startBoard({rows, {{"moves", 5}, {"num7", 3}}}, 2);
    ASSERT_NE(won, nullptr);
    ASSERT_EQ(move_player::dragCell(*won, 1, 1, DRAG_UP), SwapOutcome::Accepted);
    ASSERT_TRUE(runUntil([&] { return won->isBonusTime; }, 5));
    EXPECT_EQ(move_player::dragCell(*won, 0, 0, DRAG_UP), SwapOutcome::Ignored);
}

}  // namespace
