// The board frame: straight sides and corner pieces that follow the outline
// of the playable cells, around the board and around every hole. Each piece
// is one cell-sized picture in the map node, turned clockwise by a multiple
// of 90 degrees. Unturned, the side picture draws its edge along its top
// side, the outer corner an L in its top-left quarter, and the inner corner
// a small corner block at its top-left.
// Bottom-edge pieces and bottom corners go to frameSpritesA, top ones to
// frameSpritesB, so that scrolling can keep them in place on screen.
// A hole's quarter pieces show only their own quarter of the picture, so
// that no two pieces ever draw over each other: where they did, soft edges
// and shadows doubled into dark lines. The pictures are shaded by the
// distance from the playable cells alone, so pieces meet without a seam.
#include <cmath>
#include <tuple>
#include <utility>

#include "board/board_art.h"
#include "board/board_layer.h"
#include "platform/io/tiled_map.h"
#include "platform/scene/sprite.h"

namespace {

constexpr const char* kSide = "ui/play_kuang_side.png";
constexpr const char* kOuterCorner = "ui/play_kuang_corner_wai.png";
constexpr const char* kInnerCorner = "ui/play_kuang_corner_nei.png";
constexpr int kSideDepth = 10;
constexpr int kCornerDepth = 11;

enum Edge { kBottom, kTop, kLeft, kRight };

// Makes `piece` show only the part of its picture that lies, once turned, in
// the quarter of its cell towards (dx, dy) (each -1 or 1, y up).
void keepToQuarter(qv::Sprite* piece, int dx, int dy) {
    qv::SpriteFrame* whole = piece->getSpriteFrame();
    if (!whole) return;
    // The piece turns clockwise; turning the direction back anticlockwise gives it in the picture.
    int turns = (static_cast<int>(std::lround(piece->getRotation() / 90)) % 4 + 4) % 4;
    for (int i = 0; i < turns; ++i) std::tie(dx, dy) = std::pair(-dy, dx);
    qv::Size size = whole->getOriginalSize();
    qv::Rect rect(dx > 0 ? size.width / 2 : 0, dy > 0 ? 0 : size.height / 2, size.width / 2, size.height / 2);
    qv::Vec2 offset(static_cast<float>(dx) * size.width / 4, static_cast<float>(dy) * size.height / 4);
    piece->setSpriteFrame(qv::SpriteFrame::create(whole->getTexture(), rect, false, offset, size));
}

}  // namespace

bool BoardLayer::isFrameGap(int row, int col) const {
    if (col < 0 || col >= columns || row < 0 || row >= showTopRow) return true;
    GemCellEx* cell = cells[index(row, col)];
    return cell && cell->specilElement == ELE_GAP;
}

bool BoardLayer::isFramePiece(const qv::Node* node) {
    const std::string& name = node->getName();
    return name == kSide || name == kOuterCorner || name == kInnerCorner;
}

qv::Sprite* BoardLayer::addFramePiece(const char* picture, qv::Vec2 at, float rotation, int depth) {
    qv::SpriteFrame* frame = board_art::pictureFrame(picture);
    qv::Sprite* piece = frame ? qv::Sprite::createWithSpriteFrame(frame) : qv::Sprite::create();
    qv::Size size = piece->getContentSize();
    if (size.width > 0 && size.height > 0) {
        piece->setScale(kCellSize / size.width, kCellSize / size.height);
    } else {
        piece->setContentSize(qv::Size(kCellSize, kCellSize));
    }
    piece->setName(picture);
    piece->setPosition(at);
    piece->setRotation(rotation);
    tiledMap->addChild(piece, depth);
    return piece;
}

void BoardLayer::drawAround() {
    drawBoardCorners();
    drawEdge(kTop);
    drawEdge(kBottom);
    drawEdge(kLeft);
    drawEdge(kRight);
    drawHoles();
}

void BoardLayer::drawBoardCorners() {
    struct Corner {
        int row, col, dx, dy;
        float rotation;
        bool bottom;
    };
    const int top = showTopRow - 1, last = columns - 1;
    const Corner corners[] = {{0, 0, -1, -1, 90, true},
                              {0, last, 1, -1, 0, true},
                              {top, 0, -1, 1, 180, false},
                              {top, last, 1, 1, 270, false}};
    for (const Corner& c : corners) {
        if (isFrameGap(c.row, c.col)) continue;
        qv::Vec2 at = getGemPosition(c.row, c.col) + qv::Vec2(c.dx * kCellSize, c.dy * kCellSize);
        qv::Sprite* piece = addFramePiece(kInnerCorner, at, c.rotation, kCornerDepth);
        (c.bottom ? frameSpritesA : frameSpritesB).push_back(piece);
    }
}

void BoardLayer::drawEdge(int edge) {
    // Along the edge: cell i, its outward direction, the side's turn and the
    // turns of the corners beside a gap (towards the neighbour before / after it).
    struct EdgeShape {
        int length, dx, dy;
        float side, cornerBefore, cornerAfter;
    };
    const bool horizontal = edge == kBottom || edge == kTop;
    const EdgeShape shapes[] = {{columns, 0, -1, 0, 0, 90},
                                {columns, 0, 1, 180, 270, 180},
                                {showTopRow, -1, 0, 90, 180, 90},
                                {showTopRow, 1, 0, 270, 270, 0}};
    const EdgeShape& shape = shapes[edge];
    auto cellAt = [&](int i) {
        if (horizontal) return std::pair(edge == kBottom ? 0 : showTopRow - 1, i);
        return std::pair(i, edge == kLeft ? 0 : columns - 1);
    };
    auto* list = edge == kBottom ? &frameSpritesA : edge == kTop ? &frameSpritesB : nullptr;
    auto add = [&](const char* picture, qv::Vec2 at, float rotation, int depth) {
        qv::Sprite* piece = addFramePiece(picture, at, rotation, depth);
        if (list) list->push_back(piece);
    };
    for (int i = 0; i < shape.length; ++i) {
        auto [row, col] = cellAt(i);
        qv::Vec2 outside = getGemPosition(row, col) + qv::Vec2(shape.dx * kCellSize, shape.dy * kCellSize);
        if (!isFrameGap(row, col)) {
            add(kSide, outside, shape.side, kSideDepth);
            continue;
        }
        if (i > 0) {
            auto [r, c] = cellAt(i - 1);
            if (!isFrameGap(r, c)) add(kInnerCorner, outside, shape.cornerBefore, kCornerDepth);
        }
        if (i + 1 < shape.length) {
            auto [r, c] = cellAt(i + 1);
            if (!isFrameGap(r, c)) add(kInnerCorner, outside, shape.cornerAfter, kCornerDepth);
        }
    }
}

void BoardLayer::drawHoles() {
    // One quarter of a hole: where its horizontal and vertical neighbours
    // lie, and the piece for each case: both gaps with the diagonal a piece,
    // only the vertical neighbour a piece, only the horizontal one, both.
    struct Quarter {
        int dx, dy;
        float inner, sideVertical, sideHorizontal, outer;
    };
    const Quarter quarters[] = {{-1, -1, 270, 180, 270, 270},
                                {1, -1, 180, 180, 90, 180},
                                {-1, 1, 0, 0, 270, 0},
                                {1, 1, 90, 0, 90, 90}};
    for (int row = 0; row < showTopRow; ++row) {
        for (int col = 0; col < columns; ++col) {
            if (!isFrameGap(row, col)) continue;
            qv::Vec2 at = getGemPosition(row, col);
            for (const Quarter& q : quarters) {
                auto add = [&](const char* picture, float rotation) {
                    keepToQuarter(addFramePiece(picture, at, rotation, kSideDepth), q.dx, q.dy);
                };
                bool horizontalGap = isFrameGap(row, col + q.dx);
                bool verticalGap = isFrameGap(row + q.dy, col);
                if (horizontalGap && verticalGap) {
                    if (!isFrameGap(row + q.dy, col + q.dx)) add(kInnerCorner, q.inner);
                } else if (horizontalGap) {
                    add(kSide, q.sideVertical);
                } else if (verticalGap) {
                    add(kSide, q.sideHorizontal);
                } else {
                    add(kOuterCorner, q.outer);
                }
            }
        }
    }
}
