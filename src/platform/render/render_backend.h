// What every drawing backend provides: textured triangles in canvas units
// (y up), a clipping rectangle, and frame boundaries. The SDL backend draws
// into a window or a surface; the null backend only counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/base/color.h"
#include "platform/base/geometry.h"

namespace qv {

class Texture2D;

struct Vertex {
    float x = 0, y = 0;  // canvas units
    Color4B color;       // multiplies the texture (straight alpha)
    float u = 0, v = 0;  // texture coordinates, 0..1 from the top-left
};

enum class BlendMode { Alpha, Additive };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void beginFrame(Size canvas) = 0;
    // A null texture draws the vertex colours alone.
    virtual void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                               const uint16_t* indices, std::size_t indexCount, BlendMode blend) = 0;
    // Canvas-space clipping; nothing means no clipping.
    virtual void setClip(const std::optional<Rect>& canvasRect) = 0;
    virtual void endFrame() = 0;
};

// Draws nothing; counts what it was given (tests, the simulator).
class NullRenderBackend : public RenderBackend {
public:
    void beginFrame(Size) override { ++frames; }
    void drawTriangles(const Texture2D*, const Vertex*, std::size_t, const uint16_t*, std::size_t indexCount,
                       BlendMode) override {
        ++drawCalls;
        triangles += indexCount / 3;
    }
    void setClip(const std::optional<Rect>&) override {}
    void endFrame() override {}

    std::size_t frames = 0;
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
};

}  // namespace qv
