/*
 * Opens a resizable SDL window with a renderer and a drawing backend on top, each built on the one
 * before. Creation returns null when the window or both renderer attempts fail, and the destructor
 * then frees whatever was already made. Afterwards the object reports its size in pixels or window
 * units and presents finished frames.
 */
#include "platform/desktop/desktop_window.h"

#include <SDL.h>

#include "platform/base/log.h"

namespace qv {

std::unique_ptr<DesktopWindow> DesktopWindow::create(const std::string& title, int width, int height) {
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        log("DesktopWindow: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!w->renderer_) {
        log("DesktopWindow: no accelerated renderer (%s); drawing in software", SDL_GetError());
        w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!w->renderer_) {
        log("DesktopWindow: cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    // Vsync is read back from the renderer actually made, since the software fallback does not
    // request it.
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(w->renderer_, &info) == 0) {
        w->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        log("DesktopWindow: drawing with '%s'%s", info.name,
            w->vsync_ ? ", synchronised to the display" : "");
    }
    w->backend_ = std::make_unique<SdlRenderBackend>(w->renderer_);
    return w;
}

DesktopWindow::~DesktopWindow() {
    // Reverse order of creation: the backend was built on the renderer, and the renderer on the
    // window. The null checks cover a creation that stopped halfway.
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

// In pixels: a window 450 units wide gives 900 where each unit spans two pixels.
Size DesktopWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

Size DesktopWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void DesktopWindow::present() {
    SDL_RenderPresent(renderer_);
}

}  // namespace qv
