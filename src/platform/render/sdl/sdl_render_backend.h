// Draws the engine's textured triangles with an SDL renderer (a window's or a
// software renderer into a surface). The canvas (y up, 450 wide) is scaled
// to the renderer's output pixels (y down). Textures are uploaded on first
// use and keep their copy until the texture or this backend goes. A frame is
// collected first, consecutive triangles of one texture, blend and clip
// becoming one SDL call, then submitted; a frame identical to the last one
// is not submitted again (the loop may then skip presenting).
// Limits: triangles are drawn as SDL draws them (the software renderer
// samples textures without filtering). Depends on SDL2 (in the .cpp only).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/render_backend.h"
#include "platform/render/sdl/sdl_forward.h"

namespace qv {

// Pixels read back from a renderer: RGBA bytes, rows from the top.
struct PixelImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;

    bool empty() const { return rgba.empty(); }
    Color4B at(int x, int y) const;
};

class SdlRenderBackend : public RenderBackend {
public:
    // `renderer` is borrowed and must outlive this backend.
    explicit SdlRenderBackend(SDL_Renderer* renderer);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    void beginFrame(Size canvas) override;
    void drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                       const uint16_t* indices, std::size_t indexCount, BlendMode blend) override;
    void setClip(const std::optional<Rect>& canvasRect) override;
    void endFrame() override;

    // Whether the last frame was submitted (false: it equalled the one before).
    bool frameSubmitted() const;
    // The next frame is submitted even if unchanged (after an expose, or before a screenshot).
    void invalidate();
    // SDL calls made by the last submitted frame (one per batch).
    std::size_t batchCount() const;

    // What the renderer holds now (after endFrame, before presenting a window).
    PixelImage readPixels() const;

    SDL_Renderer* renderer() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// Writes pixels as a PNG; false (and a log line) when it cannot.
bool savePng(const PixelImage& image, const std::string& path);

}  // namespace qv
