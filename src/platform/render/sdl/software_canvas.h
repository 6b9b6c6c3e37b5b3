// A drawing target without a window: an SDL surface of a fixed pixel size
// with SDL's software renderer, for headless runs, screenshots, tests and
// benchmarks. Works under SDL's dummy video driver (no display needed).
// Depends on SDL2 (in the .cpp only).
#pragma once

#include <memory>

#include "platform/render/sdl/sdl_render_backend.h"

namespace qv {

class SoftwareCanvas {
public:
    // Null (and a log line) when SDL cannot make the surface or renderer.
    static std::unique_ptr<SoftwareCanvas> create(int widthPixels, int heightPixels);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    SdlRenderBackend& backend() { return *backend_; }
    int width() const { return width_; }
    int height() const { return height_; }
    PixelImage readPixels() const { return backend_->readPixels(); }

private:
    SoftwareCanvas() = default;

    int width_ = 0, height_ = 0;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
};

}  // namespace qv
