// The board frame follows the outline of the playable cells around the
// board and around every hole. Besides the rules' own cases, random boards
// are drawn and the frame is checked against the outline itself: each
// piece is rasterised as its art draws it (a band along one side, an L in
// one quarter, a corner block), and the union must be exactly the band of
// every gap cell along its playable neighbours.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "board_fixture.h"
#include "platform/io/tiled_map.h"

namespace {

constexpr int kSub = 4;  // subcells per cell side in the raster

struct Piece {
    std::string picture;
    int row, col;
    int rotation;
    int depth;
};

std::vector<Piece> framePieces(BoardLayer* board) {
    std::vector<Piece> pieces;
    for (qv::Node* child : board->tiledMap->getChildren()) {
        const std::string& name = child->getName();
        if (name.rfind("ui/play_kuang_", 0) != 0) continue;
        qv::Vec2 p = child->getPosition();
        pieces.push_back(
            {name, static_cast<int>(std::floor(p.y / 64)), static_cast<int>(std::floor(p.x / 64)),
             static_cast<int>(std::lround(child->getRotation())) % 360, child->getLocalZOrder()});
        qv::Size size = child->getBoundingBox().size;
        EXPECT_NEAR(size.width, 64, 1e-3) << name;
        EXPECT_NEAR(size.height, 64, 1e-3) << name;
    }
    return pieces;
}

using Raster = std::set<std::tuple<int, int>>;  // (x, y) subcells, y up

// Subcells a piece covers, from its unturned shape turned clockwise.
void rasterise(const Piece& piece, Raster& raster) {
    std::vector<std::pair<int, int>> shape;
    if (piece.picture == "ui/play_kuang_side.png") {
        for (int x = 0; x < kSub; ++x) shape.push_back({x, kSub - 1});
    } else if (piece.picture == "ui/play_kuang_corner_wai.png") {
        shape = {{0, 3}, {1, 3}, {0, 2}};
    } else {
        shape = {{0, 3}};
    }
    for (auto [x, y] : shape) {
        for (int turn = 0; turn < piece.rotation / 90; ++turn) std::tie(x, y) = std::pair(y, kSub - 1 - x);
        raster.insert({piece.col * kSub + x, piece.row * kSub + y});
    }
}

// The subcells of gap cells that touch a playable cell: what the frame must cover.
Raster outline(BoardLayer* board) {
    auto playable = [&](int row, int col) {
        if (row < 0 || row >= board->showTopRow || col < 0 || col >= board->columns) return false;
        GemCellEx* cell = board->safeGetCell(row, col, true);
        return !cell || cell->specilElement != ELE_GAP;
    };
    Raster raster;
    for (int row = -1; row <= board->showTopRow; ++row) {
        for (int col = -1; col <= board->columns; ++col) {
            if (playable(row, col)) continue;
            for (int x = 0; x < kSub; ++x) {
                for (int y = 0; y < kSub; ++y) {
                    int dx = x == 0 ? -1 : x == kSub - 1 ? 1 : 0;
                    int dy = y == 0 ? -1 : y == kSub - 1 ? 1 : 0;
                    bool touches = (dx && playable(row, col + dx)) || (dy && playable(row + dy, col)) ||
                                   (dx && dy && playable(row + dy, col + dx));
                    if (touches) raster.insert({col * kSub + x, row * kSub + y});
                }
            }
        }
    }
    return raster;
}

Raster drawn(BoardLayer* board) {
    Raster raster;
    for (const Piece& piece : framePieces(board)) rasterise(piece, raster);
    return raster;
}

class FrameTest : public BoardTest {};

TEST_F(FrameTest, ARectangleHasFourCornersAndOneSidePerEdgeCell) {
    BoardLayer* board = makeBoard({{". . . .", ". . . .", ". . . ."}});
    ASSERT_NE(board, nullptr);
    auto pieces = framePieces(board);
    int corners = 0, sides = 0;
    for (const Piece& p : pieces) {
        bool corner = p.picture == "ui/play_kuang_corner_nei.png";
        corners += corner;
        sides += p.picture == "ui/play_kuang_side.png";
        EXPECT_EQ(p.depth, corner ? 11 : 10);
    }
    EXPECT_EQ(corners, 4);
    EXPECT_EQ(sides, 2 * (4 + 3));
    EXPECT_EQ(board->frameSpritesA.size(), 4u + 2u);
    EXPECT_EQ(board->frameSpritesB.size(), 4u + 2u);
    for (qv::Sprite* piece : board->frameSpritesA) EXPECT_LT(piece->getPositionY(), 0);
    for (qv::Sprite* piece : board->frameSpritesB) EXPECT_GT(piece->getPositionY(), 3 * 64);
    EXPECT_EQ(drawn(board), outline(board));
}

TEST_F(FrameTest, AHoleInTheMiddleGetsFourOuterCorners) {
    BoardLayer* board = makeBoard({{". . .", ". # .", ". . ."}});
    ASSERT_NE(board, nullptr);
    std::multiset<int> turns;
    for (const Piece& p : framePieces(board)) {
        if (p.row != 1 || p.col != 1) continue;
        EXPECT_EQ(p.picture, "ui/play_kuang_corner_wai.png");
        turns.insert(p.rotation);
    }
    EXPECT_EQ(turns, (std::multiset<int>{0, 90, 180, 270}));
    EXPECT_EQ(drawn(board), outline(board));
}

TEST_F(FrameTest, AHoleInABoardCornerGetsNoBoardCorner) {
    BoardLayer* board = makeBoard({{". . #", ". . .", "# . ."}});
    ASSERT_NE(board, nullptr);
    for (const Piece& p : framePieces(board)) {
        EXPECT_FALSE(p.row == -1 && p.col == -1) << "bottom-left board corner";
        EXPECT_FALSE(p.row == 3 && p.col == 3) << "top-right board corner";
    }
    EXPECT_EQ(drawn(board), outline(board));
}

TEST_F(FrameTest, TheFrameFollowsTheOutlineOfAnyBoard) {
    std::mt19937 random(2024);
    for (int round = 0; round < 60; ++round) {
        int columns = 2 + static_cast<int>(random() % 6), rows = 2 + static_cast<int>(random() % 6);
        LevelPicture level;
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < columns; ++c) row += random() % 3 == 0 ? "# " : ". ";
            level.rows.push_back(row);
        }
        BoardLayer* board = makeBoard(level, round + 1);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(drawn(board), outline(board)) << ::testing::PrintToString(level.rows);
    }
}

TEST_F(FrameTest, TallLevelsFrameTheirWholeHeight) {
    BoardLayer* board = makeBoard({{". #", ". .", "# .", ". ."}, {{"row", 2}}});
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(drawn(board), outline(board));
    for (qv::Sprite* piece : board->frameSpritesB) EXPECT_GT(piece->getPositionY(), 3 * 64);
}

}  // namespace
