#include "platform/render/render_context.h"

#include "platform/render/sprite_frame.h"

namespace qv {
namespace {
constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};
}

void RenderContext::drawQuad(const Texture2D* texture, const Rect& local, const Rect& uv, bool rotated,
                             BlendMode blend) {
    const AffineTransform& t = item_.world;
    Color4B c = vertexColor();
    // Corners: bottom-left, bottom-right, top-left, top-right (y up on screen).
    Vec2 corners[4] = {t.apply(Vec2(local.minX(), local.minY())), t.apply(Vec2(local.maxX(), local.minY())),
                       t.apply(Vec2(local.minX(), local.maxY())), t.apply(Vec2(local.maxX(), local.maxY()))};
    // Texture v grows downwards, so the top of the picture is uv.minY().
    float u0 = uv.minX(), u1 = uv.maxX(), v0 = uv.minY(), v1 = uv.maxY();
    Vec2 tex[4];
    if (!rotated) {
        tex[0] = {u0, v1}, tex[1] = {u1, v1}, tex[2] = {u0, v0}, tex[3] = {u1, v0};
    } else {
        // Stored turned a quarter clockwise: the picture's top edge runs down the region's right side.
        tex[0] = {u0, v0}, tex[1] = {u0, v1}, tex[2] = {u1, v0}, tex[3] = {u1, v1};
    }
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vertex{corners[i].x, corners[i].y, c, tex[i].x, tex[i].y};
    backend_.drawTriangles(texture, v, 4, kQuadIndices, 6, blend);
}

void RenderContext::drawFrame(const SpriteFrame& frame, const Rect& area, bool flipX, bool flipY,
                              BlendMode blend) {
    const Size& original = frame.getOriginalSize();
    if (original.width <= 0 || original.height <= 0) return;
    const Size& trimmed = frame.getRect().size;
    Vec2 offset = frame.getOffset();
    // The trimmed region's centre sits `offset` away from the original's centre.
    float x = (original.width - trimmed.width) / 2 + offset.x;
    float y = (original.height - trimmed.height) / 2 + offset.y;
    if (flipX) x = original.width - x - trimmed.width;
    if (flipY) y = original.height - y - trimmed.height;
    float sx = area.size.width / original.width, sy = area.size.height / original.height;
    Rect local(area.origin.x + x * sx, area.origin.y + y * sy, trimmed.width * sx, trimmed.height * sy);
    Rect uv = frame.textureRegion();
    if (flipX || flipY) {
        // Flips mirror the picture inside its quad by swapping texture edges;
        // a rotated frame's u runs along the picture's height.
        bool mirrorU = frame.isRotated() ? flipY : flipX;
        bool mirrorV = frame.isRotated() ? flipX : flipY;
        if (mirrorU) uv.origin.x += uv.size.width, uv.size.width = -uv.size.width;
        if (mirrorV) uv.origin.y += uv.size.height, uv.size.height = -uv.size.height;
    }
    drawQuad(frame.getTexture(), local, uv, frame.isRotated(), blend);
}

void RenderContext::fillRect(const Rect& local, Color4B color) {
    const AffineTransform& t = item_.world;
    color.a = static_cast<uint8_t>(color.a * item_.opacity / 255);
    Vec2 corners[4] = {t.apply(Vec2(local.minX(), local.minY())), t.apply(Vec2(local.maxX(), local.minY())),
                       t.apply(Vec2(local.minX(), local.maxY())), t.apply(Vec2(local.maxX(), local.maxY()))};
    Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = Vertex{corners[i].x, corners[i].y, color, 0, 0};
    backend_.drawTriangles(nullptr, v, 4, kQuadIndices, 6, BlendMode::Alpha);
}

}  // namespace qv
