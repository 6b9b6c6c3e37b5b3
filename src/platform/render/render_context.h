// Handed to Node::draw: where the node is (its world transform), how it
// looks (displayed colour and opacity), and the backend to draw with.
#pragma once

#include "platform/render/render_backend.h"
#include "platform/scene/scene_order.h"

namespace qv {

class SpriteFrame;

class RenderContext {
public:
    RenderContext(RenderBackend& backend, const DrawItem& item) : backend_(backend), item_(item) {}

    RenderBackend& backend() { return backend_; }
    const AffineTransform& world() const { return item_.world; }
    uint8_t opacity() const { return item_.opacity; }
    const Color3B& color() const { return item_.color; }
    // The displayed colour and opacity as one vertex colour.
    Color4B vertexColor() const { return {item_.color.r, item_.color.g, item_.color.b, item_.opacity}; }

    // A rectangle in node space showing the texture region `uv` (0..1 from
    // the texture's top-left). With `rotated`, the region is stored turned a
    // quarter clockwise in the texture and is drawn upright.
    void drawQuad(const Texture2D* texture, const Rect& local, const Rect& uv, bool rotated,
                  BlendMode blend = BlendMode::Alpha);
    // An atlas frame (or whole-texture frame) whose original picture fills
    // `area`: a trimmed frame keeps its place inside it, a rotated one is
    // drawn upright, flips mirror it within the area.
    void drawFrame(const SpriteFrame& frame, const Rect& area, bool flipX, bool flipY,
                   BlendMode blend = BlendMode::Alpha);
    // A solid rectangle in node space.
    void fillRect(const Rect& local, Color4B color);

private:
    RenderBackend& backend_;
    const DrawItem& item_;
};

}  // namespace qv
