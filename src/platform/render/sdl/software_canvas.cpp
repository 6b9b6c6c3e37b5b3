/*
 * Builds surface, renderer and backend in that order, each resting on the one before, and takes
 * them down in reverse.
 */
#include "platform/render/sdl/software_canvas.h"

#include <SDL.h>

#include "platform/base/log.h"

namespace qv {

std::unique_ptr<SoftwareCanvas> SoftwareCanvas::create(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("SoftwareCanvas: refused a %dx%d canvas", widthPixels, heightPixels);
        return nullptr;
    }
    // Owned from the start, so a failed return below frees whatever was already made through the
    // destructor.
    std::unique_ptr<SoftwareCanvas> canvas(new SoftwareCanvas());
    canvas->width_ = widthPixels;
    canvas->height_ = heightPixels;
    canvas->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
    // Without a surface the renderer stays null, so the next check catches both failures.
    if (canvas->surface_) canvas->renderer_ = SDL_CreateSoftwareRenderer(canvas->surface_);
    if (!canvas->renderer_) {
        log("SoftwareCanvas: cannot make a %dx%d software renderer: %s", widthPixels, heightPixels,
            SDL_GetError());
        return nullptr;
    }
    canvas->backend_ = std::make_unique<SdlRenderBackend>(canvas->renderer_);
    return canvas;
}

SoftwareCanvas::~SoftwareCanvas() {
    backend_.reset();  // releases uploaded textures while the renderer exists
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace qv
