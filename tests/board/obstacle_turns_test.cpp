// The turns obstacles take at a settled board after a player's move: one
// piece at most turning into a virus, and the countdown bombs counting down,
// blowing up and losing the round. Boards topped by stones get no new
// pieces, so what a move leaves is known in advance.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/rules/obstacles.h"
#include "obstacle_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kSpreadEffect = "play_effect_bingdukuosan";
constexpr const char* kBlastEffect = "play_effect_daojishi_quanping_baozha";

int count(const std::vector<std::string>& rows, const std::string& token) {
    int n = 0;
    for (const std::string& row : rows) {
        for (const std::string& t : pictureTokens(row)) n += t == token;
    }
    return n;
}

struct SpreadCase {
    const char* what;
    std::vector<std::string> rows;
    int row, col;  // the piece that turns; -1 when none does
    float rotation;
};

TEST_F(ObstacleTest, OnePieceTurnsPlainBeforeSpecialAndSourcesBeforeViruses) {
    const SpreadCase cases[] = {
        {"a source's plain neighbours: below first", {"b y b", "g V r", "y o p"}, 0, 1, 90},
        {"a special below: the plain one above", {"b y b", "g V r", "y o* p"}, 2, 1, -90},
        {"the only plain one to the left", {"b X b", "g V X", "y X p"}, 1, 0, -180},
        {"the only plain one to the right", {"X b", "V g", "X y"}, 1, 1, 0},
        {"only specials and no virus: nothing", {"b r= b", "g| V b*", "y o* p"}, -1, -1, 0},
        {"only specials at the source: a virus's plain neighbour",
         {"b r= g y", "g| V b* v", "y o* p b"},
         0,
         3,
         90},
        {"specials everywhere: the source's first", {"b r= g X", "g| V b* v", "y o* p= X"}, 0, 1, 90},
        {"no source: a virus's plain neighbour", {"b y b", "g v r", "y o p"}, 0, 1, 90},
        {"locked pieces and obstacles are no candidates", {"b X b", "l V r%", "y S p"}, -1, -1, 0},
    };
    int level = 1;
    for (const SpreadCase& c : cases) {
        SCOPED_TRACE(c.what);
        BoardLayer* board = startBoard({c.rows, {{"moves", 5}}}, level++);
        ASSERT_NE(board, nullptr);
        const board::Grid& grid = board->grid();
        int target = board::virusSpreadTarget(grid);
        EXPECT_EQ(target, c.row >= 0 ? grid.index(c.row, c.col) : -1);
        if (target >= 0) {
            // The spread is drawn from where it comes from.
            std::pair<int, int> from = board::virusSpreadFrom(grid, target);
            std::pair<int, int> expected = c.rotation == 90    ? std::pair(1, 0)
                                           : c.rotation == -90 ? std::pair(-1, 0)
                                           : c.rotation == 0   ? std::pair(0, -1)
                                                               : std::pair(0, 1);
            EXPECT_EQ(from, expected);
        }
        board->removeFromParent();
    }
}

TEST_F(ObstacleTest, ThePieceTurnsWhenItsSpreadHasPlayed) {
    // Dragging (1,2) down lines up the greens of the bottom row; the source
    // turns the plain piece below it, and the spread comes from above.
    BoardLayer* board = startBoard({{"X X X X", "b o b@5 V", "b y g p", "g g b y"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    int sounds = played("sounds/effect_bingdu_manyan.ogg");
    ASSERT_EQ(move_player::dragCell(*board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    ASSERT_TRUE(runUntil([&] { return showing(board->tiledMap, kSpreadEffect) == 1; }, 5));
    GemCellEx* piece = at(board, 1, 3);
    const qv::Node* effect = board->tiledMap->getChildByName(kSpreadEffect);
    EXPECT_FLOAT_EQ(effect->getRotation(), 90);
    EXPECT_EQ(effect->getPosition(), piece->getPosition());
    // Until the effect ends the piece is an ordinary one.
    EXPECT_EQ(piece->specilElement, ELE_NORMAL);
    EXPECT_EQ(played("sounds/effect_bingdu_manyan.ogg"), sounds + 1);
    EXPECT_FALSE(move_player::isAtRest(*board));
    advance(1);
    EXPECT_EQ(showing(board->tiledMap, kSpreadEffect), 0);
    EXPECT_EQ(piece->eleType, ELE_VIRUS);
    EXPECT_EQ(piece->specilElement, ELE_VIRUS);
    EXPECT_EQ(piece->getPictureName(), "game_cell_type_bingdu.png");
    EXPECT_FALSE(piece->canSwap);
    EXPECT_EQ(board->grid().at(board->index(1, 3)).role, ELE_VIRUS);
    EXPECT_EQ(board->virusSpreadsRunning, 0);
}

TEST_F(ObstacleTest, ASpecialTurnedVirusKeepsItsSpecial) {
    board::Grid grid;
    {
        BoardLayer* board = startBoard({{"b r= b", "g| V b*", "y o* p"}, {{"moves", 5}}});
        ASSERT_NE(board, nullptr);
        grid = board->grid();
        board->removeFromParent();
    }
    board::Piece& special = grid.at(grid.index(0, 1));
    board::turnIntoVirus(special);
    EXPECT_EQ(special.modifier, MODIFIER_EXPLOSIVE);
    EXPECT_EQ(special.role, ELE_VIRUS);
    EXPECT_FALSE(special.canSwap);
}

TEST_F(ObstacleTest, AMoveThatRemovesAVirusStopsTheSpreadButBombsStillCount) {
    // Dragging (1,2) down lines up the greens of the bottom row; a virus above them goes by contact.
    // The source's plain neighbour below it does not move.
    struct Case {
        const char* secondRow;
        int virusesAfter;
    };
    int level = 1;
    for (Case c : {Case{"b y g p", 1}, Case{"b v g p", 0}}) {
        SCOPED_TRACE(c.secondRow);
        BoardLayer* board =
            startBoard({{"X X X X", "b o b@5 V", c.secondRow, "g g b y"}, {{"moves", 5}}}, level++);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
        advance(1);
        EXPECT_EQ(count(picture(board), "v"), c.virusesAfter);
        EXPECT_EQ(count(picture(board), "b@4"), 1);
        EXPECT_FALSE(board->isVirusDestroyed);
        board->removeFromParent();
    }
}

TEST_F(ObstacleTest, VirusesDoNotSpreadWithoutAMove) {
    BoardLayer* board = startBoard({{"X X X", "b y b", "g V r", "y o p"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    // A wave the board ran by itself (a booster's) ends in a settle without a move.
    useBooster(board, 1001, 2, 0);
    advance(1);
    EXPECT_EQ(count(picture(board), "v"), 0);
}

// Dragging (1,2) down lines up the greens of the bottom row; what stands above falls one row.
const std::vector<std::string> kBombBoard = {"X X X X", "r@1 o b@1 p", "b y g p", "g g b y"};

TEST_F(ObstacleTest, OfTwoBombsInOneRowOnlyTheLeftOneBlowsUpAndTheRoundIsLostAfterItsBlast) {
    BoardLayer* board = startBoard({kBombBoard, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    firstWave(board, 1, 2, DRAG_DOWN);
    ASSERT_TRUE(runUntil([&] { return !board->isBusy; }, 5));
    EXPECT_EQ(picture(board)[2], "r@0 o b@1 p");
    EXPECT_EQ(at(board, 1, 2)->bombTimeLabel->getString(), "1");
    EXPECT_EQ(at(board, 1, 0)->bombTimeLabel->getString(), "0");
    EXPECT_EQ(played("sounds/effect_cell_bomb.ogg"), 1);
    ASSERT_EQ(showing(board, kBlastEffect), 1);
    // Over the middle of the shown rows; no swap while it shows.
    const qv::Node* blast = board->getChildByName(kBlastEffect);
    qv::Vec2 middle = board->tiledMap->convertToWorldSpace(qv::Vec2(2 * 64, 2 * 64));
    EXPECT_NEAR(blast->getPositionX(), middle.x, 0.01);
    EXPECT_NEAR(blast->getPositionY(), middle.y, 0.01);
    EXPECT_FALSE(board->enableExchange());
    EXPECT_EQ(move_player::dragCell(*board, 1, 1, DRAG_UP), SwapOutcome::Ignored);
    EXPECT_THAT(events.only("lose"), IsEmpty());
    settle(board);
    EXPECT_THAT(events.only("lose"), ElementsAre("lose " + std::to_string(board->score)));
    EXPECT_EQ(events.lines.back(), "lose " + std::to_string(board->score));
    EXPECT_EQ(showing(board, kBlastEffect), 0);
    EXPECT_TRUE(board->isGameOver);
}

TEST_F(ObstacleTest, ABombThatLostTheRoundCountsTheBoughtMovesAgain) {
    // Columns 4 and 5 keep a move for after the loss: (1,4) right lines up their yellows.
    BoardLayer* board =
        startBoard({{"X X X X X X", "r@1 o b p y o", "b y g p b y", "g g b y y g"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    GemCellEx* bomb = at(board, 2, 0);
    ASSERT_NE(bomb->bombTimeLabel, nullptr);
    EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    ASSERT_THAT(events.only("lose"), ElementsAre("lose " + std::to_string(board->score)));
    EXPECT_EQ(bomb->bombTimeLabel->getString(), "0");
    // The round is over: the board takes no swap, not even one it would take.
    EXPECT_EQ(board->phase(), RoundPhase::Over);
    std::optional<Drag> spare = anyMove(board);
    ASSERT_TRUE(spare);
    EXPECT_EQ(move_player::dragCell(*board, spare->row, spare->col, spare->direction), SwapOutcome::Ignored);
    // Five more moves, as the game scene gives them: the bomb that ran out
    // counts them, where at 0 it went off at the next settle and lost again.
    board->movesLeft += 5;
    board->setResumeGameFromGameLose();
    EXPECT_EQ(bomb->bombTime, 5);
    EXPECT_EQ(bomb->bombTimeLabel->getString(), "5");
    events.lines.clear();             // the round goes on
    ASSERT_TRUE(playAnyMove(board));  // the settle of a counted move: the bombs' turn
    EXPECT_EQ(bomb->bombTime, 4);
    EXPECT_EQ(played("sounds/effect_cell_bomb.ogg"), 1);
}

TEST_F(ObstacleTest, TwoBombsInDifferentRowsLoseTheRoundOnce) {
    BoardLayer* board = startBoard({{"X X X X", "r@1 o b p", "b y g p", "g g b y@1"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    advance(2);
    EXPECT_EQ(played("sounds/effect_cell_bomb.ogg"), 2);
    EXPECT_THAT(events.only("lose"), ElementsAre("lose " + std::to_string(board->score)));
}

TEST_F(ObstacleTest, ABombCountsDownOncePerMove) {
    BoardLayer* board = startBoard({{"X X X X", "r@3 o b p", "b y g p", "g g b y"}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    EXPECT_EQ(picture(board)[2], "r@2 o b p");
    EXPECT_EQ(at(board, 1, 0)->bombTimeLabel->getString(), "2");
    EXPECT_EQ(played("sounds/effect_cell_bomb.ogg"), 0);
}

TEST_F(ObstacleTest, ABombRunningOutAfterTheGoalsAreMetDoesNothing) {
    BoardLayer* board = startBoard({kBombBoard, {{"moves", 5}, {"num7", 3}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(swap(board, 1, 2, DRAG_DOWN), SwapOutcome::Accepted);
    EXPECT_EQ(played("sounds/effect_cell_bomb.ogg"), 0);
    EXPECT_EQ(showing(board, kBlastEffect), 0);
    EXPECT_THAT(events.only("lose"), IsEmpty());
    EXPECT_EQ(events.lines.back(), "win " + std::to_string(board->score) + " 3");
}

}  // namespace
