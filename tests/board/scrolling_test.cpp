// Scrolling of levels taller than their window: the opening pan, the
// scrolls at a settled board (four rows at a time, then the rest), the stop
// at a cloud hiding a diamond and the second look at the board after it,
// the rows that leave the window, the frame edges and background strip,
// and no input while the map moves.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "board/rules/lines.h"
#include "platform/base/ref.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"
#include "platform/scene/sprite.h"
#include "play_fixture.h"

namespace {

using ::testing::ElementsAre;

// A level `rows` high and five wide showing its top nine rows. Dragging
// (rows - 2, 1) up lines up three reds in the top row. `lower` gives rows
// from the bottom up (row 0 first); everything else is left to the fill.
LevelPicture tallLevel(int rows, std::vector<std::string> lower = {}) {
    LevelPicture level;
    level.rows.assign(static_cast<std::size_t>(rows), ". . . . .");
    level.rows[0] = "r g r b y";
    level.rows[1] = "b r b y g";
    for (std::size_t i = 0; i < lower.size(); ++i) level.rows[rows - 1 - i] = lower[i];
    level.properties = {{"row", 9}, {"moves", 20}, {"num5", 50}};
    return level;
}

class ScrollingTest : public PlayTest {
protected:
    double now() const { return qv::Director::getInstance()->getTotalTime(); }

    // Makes the opening move and runs time until the board is at rest,
    // noting each new bottom row of the window, when it came and how many
    // goal items had been counted by then (and when the first scroll began).
    void moveAndWatchScrolls(BoardLayer* board) {
        ASSERT_EQ(move_player::dragCell(*board, board->rows - 2, 1, DRAG_UP), SwapOutcome::Accepted);
        int last = board->showBottomRow;
        ASSERT_TRUE(runUntil(
            [&] {
                std::size_t collected = events.only("collect").size();
                if (!collectedWhenScrollBegan && board->tiledMap->getNumberOfRunningActions() > 0)
                    collectedWhenScrollBegan = collected;
                if (board->showBottomRow != last) {
                    last = board->showBottomRow;
                    bottomRows.push_back(last);
                    scrollEnds.push_back(now());
                    collectedAfterScroll.push_back(collected);
                }
                return move_player::isAtRest(*board);
            },
            60));
    }

    // Where each frame piece of a list lies on the canvas.
    static std::vector<qv::Vec2> onCanvas(const std::vector<qv::Sprite*>& pieces) {
        std::vector<qv::Vec2> points;
        for (const qv::Sprite* piece : pieces)
            points.push_back(piece->getParent()->convertToWorldSpace(piece->getPosition()));
        return points;
    }

    std::vector<int> bottomRows;
    std::vector<double> scrollEnds;
    std::optional<std::size_t> collectedWhenScrollBegan;
    std::vector<std::size_t> collectedAfterScroll;
};

TEST_F(ScrollingTest, ALevelAsHighAsItsWindowNeverMoves) {
    BoardLayer* board = startBoard({{"r g r", "b r b", ". . ."}, {{"moves", 5}}});
    ASSERT_NE(board, nullptr);
    qv::Vec2 at = board->tiledMap->getPosition();
    EXPECT_EQ(swap(board, 1, 1, DRAG_UP), SwapOutcome::Accepted);
    EXPECT_EQ(board->tiledMap->getPosition(), at);
    EXPECT_EQ(board->showBottomRow, 0);
    EXPECT_EQ(board->showTopRow, 3);
}

TEST_F(ScrollingTest, TheOpeningPanShowsTheTopRowsAndThenTheRoundBegins) {
    BoardLayer* board = makeBoard(tallLevel(12));
    ASSERT_NE(board, nullptr);
    qv::TiledMap* map = board->tiledMap;
    float scale = map->getScale(), startY = map->getPositionY();
    std::vector<qv::Vec2> bottomEdge;
    for (const qv::Sprite* piece : board->frameSpritesA) bottomEdge.push_back(piece->getPosition());
    board->start();
    advance(0.9);  // three hidden rows: 1.05 s
    EXPECT_FALSE(board->isGameStart);
    EXPECT_EQ(move_player::dragCell(*board, 10, 1, DRAG_UP), SwapOutcome::Ignored);
    advance(0.2);
    EXPECT_TRUE(board->isGameStart);
    EXPECT_NEAR(map->getPositionY(), startY + (9 * 64 - 12 * 64 - 4) * scale, 1e-3);
    // The bottom edge climbed from row 0 to the window's lowest row, 3.
    ASSERT_FALSE(bottomEdge.empty());
    for (std::size_t i = 0; i < bottomEdge.size(); ++i)
        EXPECT_NEAR(board->frameSpritesA[i]->getPositionY(), bottomEdge[i].y + 3 * 64 + 4, 1e-3);
    EXPECT_EQ(board->showBottomRow, 3);
}

TEST_F(ScrollingTest, TenHiddenRowsScrollFourFourAndTwoAtTheFirstSettledBoard) {
    BoardLayer* board = startBoard(tallLevel(19));
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->showBottomRow, 10);
    float scale = board->tiledMap->getScale(), panned = board->tiledMap->getPositionY();
    std::vector<qv::Vec2> bottomEdge = onCanvas(board->frameSpritesA),
                          topEdge = onCanvas(board->frameSpritesB);
    EXPECT_TRUE(board->playBgUp->isVisible());

    moveAndWatchScrolls(board);
    EXPECT_THAT(bottomRows, ElementsAre(6, 2, 0));
    ASSERT_EQ(scrollEnds.size(), 3u);
    EXPECT_NEAR(scrollEnds[1] - scrollEnds[0], 0.8, 0.01);  // one scroll right after the other
    EXPECT_NEAR(scrollEnds[2] - scrollEnds[1], 0.8, 0.01);
    EXPECT_EQ(board->showTopRow, 9);
    EXPECT_NEAR(board->tiledMap->getPositionY(), panned + 10 * 64 * scale, 1e-3);
    // The frame's edges kept their place on screen (within the pixel they are nudged by).
    std::vector<qv::Vec2> bottomNow = onCanvas(board->frameSpritesA), topNow = onCanvas(board->frameSpritesB);
    for (std::size_t i = 0; i < bottomEdge.size(); ++i)
        EXPECT_NEAR(bottomNow[i].y, bottomEdge[i].y, 3 * scale);
    for (std::size_t i = 0; i < topEdge.size(); ++i) EXPECT_NEAR(topNow[i].y, topEdge[i].y, 3 * scale);
    EXPECT_FALSE(board->playBgUp->isVisible());
    // New cells now enter at the window's new top row.
    for (const CreatCellPosData& spawn : board->createCellPosList) EXPECT_EQ(spawn.index / board->columns, 8);
}

TEST_F(ScrollingTest, RowsThatLeaveTheWindowAreEmptiedIntoHolesAndCountForNothing) {
    LevelPicture level = tallLevel(19);
    level.rows[0] = "r g r b y~";
    BoardLayer* board = startBoard(level);
    ASSERT_NE(board, nullptr);
    ASSERT_NE(board->safeGetGlass(18, 4), nullptr);
    std::vector<qv::RefPtr<GemCellEx>> leaving;  // kept alive to be looked at afterwards
    for (int row = 9; row < 19; ++row) {
        for (int col = 0; col < 5; ++col) leaving.emplace_back(board->safeGetCell(row, col, true));
    }
    moveAndWatchScrolls(board);
    for (int row = 9; row < 19; ++row) {
        for (int col = 0; col < 5; ++col) {
            const GemCellEx* cell = board->safeGetCell(row, col, true);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->specilElement, ELE_GAP) << row << "," << col;
            EXPECT_FALSE(cell->isVisible());
        }
    }
    for (const auto& cell : leaving)
        EXPECT_EQ(cell->getParent(), nullptr) << "a cell of a row that left is still drawn";
    EXPECT_EQ(board->safeGetGlass(18, 4), nullptr);
    // Nothing of those rows is drawn any more, so nothing shows once the upper strip has gone:
    // no board square, no frame side (the top edge moved down with the window).
    for (const qv::Node* child : board->tiledMap->getChildren()) {
        bool square = child->getLocalZOrder() == BoardLayer::kBoardSquareZOrder;
        bool side = BoardLayer::isFramePiece(child) &&
                    !std::count(board->frameSpritesB.begin(), board->frameSpritesB.end(), child);
        if (square || side) {
            EXPECT_LT(child->getPositionY(), 9 * 64) << child->getName();
        }
    }
    // The top four rows (two reds and whatever the fill put there) left
    // with the first scroll, and not one counted for the red goal.
    ASSERT_TRUE(collectedWhenScrollBegan.has_value());
    ASSERT_FALSE(collectedAfterScroll.empty());
    EXPECT_EQ(collectedAfterScroll[0], *collectedWhenScrollBegan);
}

TEST_F(ScrollingTest, AScrollThatRevealsAHiddenDiamondStopsThereAndLooksAgain) {
    // Rows 6 to 9 come into view with the first scroll: a cloud hiding a
    // diamond in row 6, and in column 0 two reds under the red of row 10,
    // the window's lowest row, which the stone above keeps in place.
    BoardLayer* board = startBoard(
        tallLevel(19, {". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .", ". . . . .",
                       ". . . . C2", "g . . . .", "r . . . .", "r . . . .", "r . . . .", "X . . . ."}));
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->safeGetCellType(10, 0), ELE_RED);
    moveAndWatchScrolls(board);
    EXPECT_THAT(bottomRows, ElementsAre(6));
    EXPECT_FALSE(board->isMapMoving);
    // The line across the window's old bottom edge was cleared after the scroll, without a move.
    EXPECT_FALSE(board->safeGetCellType(8, 0) == ELE_RED && board->safeGetCellType(9, 0) == ELE_RED &&
                 board->safeGetCellType(10, 0) == ELE_RED);
    EXPECT_EQ(board->movesLeft, 19);
    std::vector<std::string> combos = events.only("combo");
    ASSERT_GE(combos.size(), 2u);
    EXPECT_NE(combos.back(), "combo 0");  // the second look found the line
    EXPECT_FALSE(board::findCombo(board->grid()));

    // Later settled boards do not scroll while the diamond is in view.
    ASSERT_TRUE(playAnyMove(board));
    EXPECT_EQ(board->showBottomRow, 6);
}

TEST_F(ScrollingTest, NoInputWhileTheMapMovesAndNoSelectionLeftInARowThatLeft) {
    BoardLayer* board = startBoard(tallLevel(13));
    ASSERT_NE(board, nullptr);
    // A move's settled board starts the scroll.
    std::optional<Drag> move = anyMove(board);
    ASSERT_TRUE(move);
    ASSERT_EQ(move_player::dragCell(*board, move->row, move->col, move->direction), SwapOutcome::Accepted);
    int bottom = board->showBottomRow;
    ASSERT_TRUE(runUntil([&] { return board->isBusy && events.only("combo").size() == 1; }, 10));
    EXPECT_TRUE(board->isBusy);
    advance(0.4);
    // The top rows leave the window: a touch there takes nothing, a drag does nothing.
    tap(canvasPoint(board, 12, 4));
    EXPECT_EQ(board->selectedGem, nullptr);
    EXPECT_EQ(move_player::dragCell(*board, 10, 1, DRAG_UP), SwapOutcome::Ignored);
    settle(board);
    EXPECT_LT(board->showBottomRow, bottom);
    EXPECT_EQ(board->selectedGem, nullptr);
    EXPECT_FALSE(board->isBusy);
}

}  // namespace
