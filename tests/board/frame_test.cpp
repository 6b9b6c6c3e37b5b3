// The board frame follows the outline of the playable cells around the
// board and around every hole. Besides the rules' own cases, random boards
// are drawn and the frame is checked against the outline itself: each
// piece is rasterised as its art draws it (a band along one side, an L in
// one quarter, a corner block), and the union must be exactly the band of
// every gap cell along its playable neighbours. The pieces of a hole share
// its cell: each must draw only the quarter its art lies in, since pieces
// drawn over each other double their soft edges into dark lines.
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
    qv::Rect drawn;  // the part of its unturned picture the piece draws, in units, y up
};

// Where a sprite's frame lands inside its picture (as the renderer places a trimmed frame).
qv::Rect drawnPart(const qv::Sprite* sprite) {
    const qv::SpriteFrame* frame = sprite->getSpriteFrame();
    if (!frame) return qv::Rect(0, 0, 64, 64);
    qv::Size whole = frame->getOriginalSize(), part = frame->getRect().size;
    float sx = 64 / whole.width, sy = 64 / whole.height;
    return qv::Rect(((whole.width - part.width) / 2 + frame->getOffset().x) * sx,
                    ((whole.height - part.height) / 2 + frame->getOffset().y) * sy, part.width * sx,
                    part.height * sy);
}

std::vector<Piece> framePieces(BoardLayer* board) {
    std::vector<Piece> pieces;
    for (qv::Node* child : board->tiledMap->getChildren()) {
        const std::string& name = child->getName();
        if (name.rfind("ui/play_kuang_", 0) != 0) continue;
        qv::Vec2 p = child->getPosition();
        pieces.push_back({name, static_cast<int>(std::floor(p.y / 64)),
                          static_cast<int>(std::floor(p.x / 64)),
                          static_cast<int>(std::lround(child->getRotation())) % 360, child->getLocalZOrder(),
                          drawnPart(static_cast<qv::Sprite*>(child))});
        qv::Size size = child->getBoundingBox().size;
        EXPECT_NEAR(size.width, 64, 1e-3) << name;
        EXPECT_NEAR(size.height, 64, 1e-3) << name;
    }
    return pieces;
}

using Raster = std::set<std::tuple<int, int>>;  // (x, y) subcells, y up

// Turns a subcell of a piece's picture clockwise by the piece's rotation.
std::pair<int, int> turned(const Piece& piece, int x, int y) {
    for (int turn = 0; turn < piece.rotation / 90; ++turn) std::tie(x, y) = std::pair(y, kSub - 1 - x);
    return {x, y};
}

// Subcells of its unturned picture a piece's art covers.
std::vector<std::pair<int, int>> shapeOf(const Piece& piece) {
    if (piece.picture == "ui/play_kuang_side.png") {
        std::vector<std::pair<int, int>> shape;
        for (int x = 0; x < kSub; ++x) shape.push_back({x, kSub - 1});
        return shape;
    }
    if (piece.picture == "ui/play_kuang_corner_wai.png") return {{0, 3}, {1, 3}, {0, 2}};
    return {{0, 3}};
}

// Subcells a piece covers, from its unturned shape turned clockwise, as far as it draws them.
void rasterise(const Piece& piece, Raster& raster) {
    constexpr float kSubSize = 64.0f / kSub;
    for (auto [x, y] : shapeOf(piece)) {
        qv::Vec2 middle((static_cast<float>(x) + 0.5f) * kSubSize, (static_cast<float>(y) + 0.5f) * kSubSize);
        if (!piece.drawn.containsPoint(middle)) continue;
        auto [tx, ty] = turned(piece, x, y);
        raster.insert({piece.col * kSub + tx, piece.row * kSub + ty});
    }
}

// Every subcell a piece draws on (art or not), turned as the piece.
Raster drawnArea(const Piece& piece) {
    constexpr float kSubSize = 64.0f / kSub;
    Raster area;
    for (int x = 0; x < kSub; ++x) {
        for (int y = 0; y < kSub; ++y) {
            qv::Vec2 middle((static_cast<float>(x) + 0.5f) * kSubSize,
                            (static_cast<float>(y) + 0.5f) * kSubSize);
            if (!piece.drawn.containsPoint(middle)) continue;
            auto [tx, ty] = turned(piece, x, y);
            area.insert({piece.col * kSub + tx, piece.row * kSub + ty});
        }
    }
    return area;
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

LevelPicture randomLevel(std::mt19937& random) {
    int columns = 2 + static_cast<int>(random() % 6), rows = 2 + static_cast<int>(random() % 6);
    LevelPicture level;
    for (int r = 0; r < rows; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) row += random() % 3 == 0 ? "# " : ". ";
        level.rows.push_back(row);
    }
    return level;
}

TEST_F(FrameTest, TheFrameFollowsTheOutlineOfAnyBoard) {
    std::mt19937 random(2024);
    for (int round = 0; round < 60; ++round) {
        LevelPicture level = randomLevel(random);
        BoardLayer* board = makeBoard(level, round + 1);
        ASSERT_NE(board, nullptr);
        ASSERT_EQ(drawn(board), outline(board)) << ::testing::PrintToString(level.rows);
    }
}

TEST_F(FrameTest, PiecesInAHoleDrawOnlyTheirOwnQuarter) {
    std::mt19937 random(77);
    for (int round = 0; round < 40; ++round) {
        LevelPicture level = randomLevel(random);
        BoardLayer* board = makeBoard(level, round + 1);
        ASSERT_NE(board, nullptr);
        Raster taken;
        for (const Piece& piece : framePieces(board)) {
            bool inHole = piece.row >= 0 && piece.row < board->showTopRow && piece.col >= 0 &&
                          piece.col < board->columns;
            if (!inHole) continue;
            Raster area = drawnArea(piece);
            EXPECT_EQ(area.size(), static_cast<std::size_t>(kSub * kSub / 4)) << piece.picture;
            for (const auto& subcell : area) {
                EXPECT_TRUE(taken.insert(subcell).second)
                    << "two pieces draw on one place in hole " << piece.row << "," << piece.col << " of "
                    << ::testing::PrintToString(level.rows);
            }
        }
        // and what they draw is still the whole outline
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
