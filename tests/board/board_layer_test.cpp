// The board on screen and in time: where the map node sits and how large it
// is for different boards and windows, the backgrounds, touches reaching
// the cell under the finger, and the start and end of a round.
#include <gtest/gtest.h>

#include "board/move_player.h"
#include "board_fixture.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"

namespace {

LevelPicture plainBoard(int columns, int rows, int visibleRows) {
    std::string row;
    for (int c = 0; c < columns; ++c) row += ". ";
    return {std::vector<std::string>(static_cast<std::size_t>(rows), row), {{"row", visibleRows}}};
}

class BoardLayerTest : public BoardTest {};

TEST_F(BoardLayerTest, TheVisibleRowsFitTheWindowWithMargins) {
    const struct {
        int columns, rows, visibleRows;
        float windowHeight;
        float y, scale;
    } cases[] = {
        {9, 9, 9, 800, 260, 205.0f / 288},             // limited by the width: 20 units each side
        {5, 9, 9, 800, 260, 430.0f / 576},             // limited by the height: the top at 690
        {9, 12, 9, 800, 260, 205.0f / 288},            // hidden rows do not count
        {6, 10, 10, 1000, 325, (862.5f - 325) / 640},  // a taller window: y and the top scale with it
    };
    int level = 1;
    for (const auto& c : cases) {
        qv::Director::getInstance()->setFrameSize(qv::Size(450, c.windowHeight));
        BoardLayer* board = makeBoard(plainBoard(c.columns, c.rows, c.visibleRows), level++);
        ASSERT_NE(board, nullptr);
        qv::TiledMap* map = board->tiledMap;
        EXPECT_EQ(board->getChildByTag(BoardLayer::kMapTag), map);
        EXPECT_EQ(map->getAnchorPoint(), qv::Vec2(0.5f, 0));
        EXPECT_FLOAT_EQ(map->getPositionX(), 225);
        EXPECT_FLOAT_EQ(map->getPositionY(), c.y);
        EXPECT_NEAR(map->getScale(), c.scale, 1e-5) << c.columns << "x" << c.rows;
        EXPECT_EQ(board->winSize, qv::Size(450, c.windowHeight));
    }
}

TEST_F(BoardLayerTest, BackgroundsAboveAndBelowTheBoard) {
    BoardLayer* square = makeBoard(plainBoard(9, 9, 9), 1);
    ASSERT_NE(square, nullptr);
    for (qv::Sprite* strip : {square->playBgUp, square->playBgDown}) {
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->getParent(), square);
        EXPECT_EQ(strip->getLocalZOrder(), 1);
    }
    EXPECT_EQ(square->playBgUp->getAnchorPoint(), qv::Vec2(0, 1));
    EXPECT_EQ(square->playBgUp->getPosition(), qv::Vec2(0, 800));
    EXPECT_EQ(square->playBgDown->getAnchorPoint(), qv::Vec2(0, 0));
    EXPECT_TRUE(square->playBgUp->isVisible());
    EXPECT_FALSE(square->playBgDown->isVisible());

    // The upper strip ends just above the visible rows, the lower one just below the board.
    auto boardTop = [](BoardLayer* b) { return 260 + 9 * 64 * b->tiledMap->getScale(); };
    EXPECT_NEAR(square->playBgUp->getBoundingBox().minY(), boardTop(square) + 4.5f, 1e-3);

    BoardLayer* tall = makeBoard(plainBoard(9, 13, 9), 2);
    ASSERT_NE(tall, nullptr);
    EXPECT_TRUE(tall->playBgDown->isVisible());
    EXPECT_NEAR(tall->playBgUp->getBoundingBox().minY(), boardTop(tall) + 1.5f, 1e-3);
    EXPECT_NEAR(tall->playBgDown->getBoundingBox().minY(), 0, 1e-3);
    EXPECT_NEAR(tall->playBgDown->getBoundingBox().maxY(), 260 - 3, 1e-3);
    EXPECT_NE(tall->playBgDown->getSpriteFrame(), nullptr);
}

TEST_F(BoardLayerTest, ATouchReachesTheCellUnderTheFinger) {
    // A touch selects the piece under the finger, and not the glass over it.
    BoardLayer* board = makeBoard({{". .~ .", ". .  .", ". .  ."}});
    ASSERT_NE(board, nullptr);
    board->start();
    advance(1.0 / 60);
    for (auto [row, col] : {std::pair(0, 0), std::pair(2, 1), std::pair(1, 2)}) {
        tap(canvasPoint(board, row, col));
        EXPECT_EQ(board->selectedGem, board->safeGetCell(row, col, true)) << row << "," << col;
    }
}

TEST_F(BoardLayerTest, StartAndEndOfARound) {
    struct Scene : BoardLayerDelegate {
        void onBoardLayerGameOver(int score) override { lostWith.push_back(score); }
        std::vector<int> lostWith;
    } scene;
    BoardLayer* board = makeBoard(plainBoard(4, 4, 4));
    ASSERT_NE(board, nullptr);
    board->delegate = &scene;
    EXPECT_FALSE(board->isGameStart);
    board->start();
    EXPECT_FALSE(board->isGameStart);  // on the next frame, without a pan to wait for
    advance(1.0 / 60);
    EXPECT_TRUE(board->isGameStart);

    // Its one move spends the moves: the round is lost with the score it made.
    BoardLayer* lost = makeBoard({{"y b y", "g b g", "r g r", "b y b"}, {{"moves", 1}}}, 2);
    ASSERT_NE(lost, nullptr);
    lost->delegate = &scene;
    lost->start();
    ASSERT_TRUE(move_player::runUntilAtRest(*lost, 5));
    ASSERT_EQ(move_player::dragCell(*lost, 1, 1, DRAG_UP), move_player::SwapOutcome::Accepted);
    ASSERT_TRUE(move_player::runUntilAtRest(*lost, 60, [&] { return !scene.lostWith.empty(); }));
    EXPECT_EQ(scene.lostWith, std::vector<int>{lost->score});
    EXPECT_GT(lost->score, 0);
    EXPECT_TRUE(lost->isMovesOut);
    EXPECT_TRUE(lost->isGameOver);
    board = lost;
    board->setResumeGameFromGameLose();
    EXPECT_FALSE(board->isMovesOut);
    EXPECT_FALSE(board->isGameOver);
    EXPECT_TRUE(board->isGameStart);
    board->endGame();
    EXPECT_FALSE(board->isGameStart);
}

TEST_F(BoardLayerTest, TheHostsApplicationLevelIsReadOnce) {
    BoardLayer* board = makeBoard(plainBoard(3, 3, 3));
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(logged("appleve:" + std::to_string(board->appLevel)));
}

}  // namespace
