// The game's window: resizable, high-DPI aware, with an accelerated renderer
// that waits for the display's refresh (software when no accelerated one is
// there). Its drawable size, in pixels, may differ from its size in the
// units of mouse events. Depends on SDL2 (in the .cpp only).
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/render/sdl/sdl_render_backend.h"

namespace qv {

class DesktopWindow {
public:
    // Null (and a log line) when SDL cannot open a window.
    static std::unique_ptr<DesktopWindow> create(const std::string& title, int width, int height);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    SdlRenderBackend& backend() { return *backend_; }
    Size drawableSize() const;
    Size windowSize() const;
    // Presenting waits for the display's refresh.
    bool hasVsync() const { return vsync_; }
    void present();

private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    bool vsync_ = false;
};

}  // namespace qv
