#include "platform/desktop/desktop_runner.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/audio/sdl_mixer_audio.h"
#include "platform/base/log.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/input_mapper.h"
#include "platform/io/file_utils.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/render/ttf_rasterizer.h"
#include "platform/runtime/application.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/browser.h"
#endif

namespace qv {
namespace {
// A hitch (a slow disk, a dragged window) never moves the game on by more than this.
constexpr double kLongestStep = 1.0 / 15;

// SDL, the drawing target and the backends for one run, torn down in order.
class Platform {
public:
    bool open(const DesktopOptions& options, const std::string& title) {
        if (options.headless) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
            SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        }
        // Mouse clicks stay mouse clicks; a finger's made-up mouse events are dropped by the input mapper.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            log("Desktop: SDL does not start (%s)%s", SDL_GetError(),
                options.headless ? "" : "; without a display, try --headless");
            return false;
        }
        started_ = true;
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!options.headless && (driver == "offscreen" || driver == "dummy")) {
            // A window nobody can see would run for ever: say so instead.
            log("Desktop: no display to open a window on (SDL offers only '%s'); try --headless",
                driver.c_str());
            return false;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            log("Desktop: no audio (%s); the game stays silent", SDL_GetError());
        if (auto audio = SdlMixerAudioEngine::open()) AudioEngine::setInstance(std::move(audio));
        auto text = std::make_unique<TtfRasterizer>();
        text_ = text.get();
        TextRasterizer::set(std::move(text));

        if (options.headless) {
            canvas_ = SoftwareCanvas::create(options.width, options.height);
        } else {
            window_ = DesktopWindow::create(title, options.width, options.height);
        }
        return canvas_ || window_;
    }

    ~Platform() {
        // Scenes go first (their textures release their copies while the renderer lives), then
        // sound and fonts, then the renderer, then SDL.
        Director::getInstance()->reset();
        AudioEngine::setInstance(nullptr);
        TextRasterizer::set(nullptr);
        window_.reset();
        canvas_.reset();
        if (started_) SDL_Quit();
    }

    SdlRenderBackend& backend() { return window_ ? window_->backend() : canvas_->backend(); }
    DesktopWindow* window() { return window_.get(); }

    // The director's frame follows the drawable pixels.
    void syncFrameSize() {
        Size pixels = window_ ? window_->drawableSize() : canvasPixels();
        Director::getInstance()->setFrameSize(pixels);
        text_->setContentScale(pixels.width / Director::kDesignWidth);  // text as sharp as the window
        backend().invalidate();
    }
    // Mouse events come in the window's own units, which differ from pixels on high-DPI screens.
    Size windowUnits() const { return window_ ? window_->windowSize() : canvasPixels(); }

private:
    Size canvasPixels() const {
        return canvas_ ? Size(static_cast<float>(canvas_->width()), static_cast<float>(canvas_->height()))
                       : Size();
    }

    bool started_ = false;
    TtfRasterizer* text_ = nullptr;  // installed as the text rasterizer
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

class Loop {
public:
    Loop(Application& app, Platform& platform, const DesktopOptions& options)
        : app_(app), platform_(platform), options_(options), last_(SDL_GetPerformanceCounter()) {
        syncSizes();
    }

    // Runs turn after turn at the display's pace; the exit status once the loop is over.
    int run() {
        while (runOnce()) pace();
        return status_;
    }

    // One turn: input, one step of the director, drawing when something changed (and the
    // screenshot once it is due). False once the loop is over.
    bool runOnce() {
        Director* director = Director::getInstance();
        pollEvents();
        const bool screenshot = !options_.screenshotPath.empty();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        frameStart_ = SDL_GetPerformanceCounter();
        double interval = director->getAnimationInterval();
        double dt = virtualTime()
                        ? std::clamp(options_.screenshotAfter - director->getTotalTime(), 0.0, interval)
                        : std::min(static_cast<double>(frameStart_ - last_) / frequency, kLongestStep);
        last_ = frameStart_;
        director->step(dt);

        bool shotDue = screenshot && director->getTotalTime() >= options_.screenshotAfter - 1e-9;
        SdlRenderBackend& backend = platform_.backend();
        if (shotDue) backend.invalidate();
        drew_ = false;
        if (!minimised_ || shotDue) {
            renderScene(director->getRunningScene(), backend, director->getVisibleSize());
            drew_ = backend.frameSubmitted();
        }
        if (shotDue) {
            status_ = savePng(backend.readPixels(), options_.screenshotPath) ? 0 : 1;
            if (status_ == 0) log("Desktop: screenshot written to %s", options_.screenshotPath.c_str());
            quit_ = true;
        }
        DesktopWindow* window = platform_.window();
        if (window && drew_) window->present();
        return !quit_ && !app_.isQuitRequested();
    }

    // Whether the last turn drew a new picture.
    bool drewLastFrame() const { return drew_; }

private:
    // Headless screenshots need no wall clock: game time runs as fast as the machine can.
    bool virtualTime() const { return options_.headless && !options_.screenshotPath.empty(); }

    // Waits for the next turn's time.
    void pace() const {
        if (virtualTime()) return;
        // Presenting with vsync already waited for the display; the shorter wait then only guards
        // against drivers that claim vsync and do not wait, without ever delaying a real one.
        DesktopWindow* window = platform_.window();
        bool pacedByDisplay = window && drew_ && window->hasVsync();
        double share = pacedByDisplay ? 0.75 : 1.0;
        double interval = Director::getInstance()->getAnimationInterval();
        waitUntil(frameStart_ + static_cast<uint64_t>(share * interval * SDL_GetPerformanceFrequency()));
    }

    static void waitUntil(uint64_t counter) {
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= counter) return;
        auto ms = static_cast<Uint32>((counter - now) * 1000 / SDL_GetPerformanceFrequency());
        if (ms > 0) SDL_Delay(ms);
    }

    void pollEvents() {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            switch (event.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    toBackground();
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    toForeground();
                    break;
                case SDL_WINDOWEVENT:
                    windowEvent(event.window.event);
                    break;
                default:
                    input_.handle(event);
                    break;
            }
        }
    }

    void windowEvent(Uint8 what) {
        switch (what) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                syncSizes();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                platform_.backend().invalidate();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:  // in the browser: the page's tab is out of sight
                minimised_ = true;
                toBackground();
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                toBackground();
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                minimised_ = false;
                platform_.backend().invalidate();
                break;
            case SDL_WINDOWEVENT_SHOWN:
                minimised_ = false;
                toForeground();
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                minimised_ = false;
                toForeground();
                break;
            default:
                break;
        }
    }

    void syncSizes() {
        platform_.syncFrameSize();
        input_.setWindowSize(platform_.windowUnits());
    }

    void toBackground() {
        if (background_) return;
        background_ = true;
        input_.cancelAll();  // a finger "lifted" elsewhere must not stay down in the game
        app_.didEnterBackground();
    }

    void toForeground() {
        if (!background_) return;
        background_ = false;
        platform_.backend().invalidate();
        app_.willEnterForeground();
    }

    Application& app_;
    Platform& platform_;
    const DesktopOptions& options_;
    InputMapper input_;
    bool quit_ = false, background_ = false, minimised_ = false;
    bool drew_ = false;
    uint64_t last_, frameStart_ = 0;
    int status_ = 0;
};
}  // namespace

int runDesktop(Application& app, const DesktopOptions& options, const std::string& windowTitle) {
#ifdef __EMSCRIPTEN__
    setUpBrowser();
#endif
    FileUtils* files = FileUtils::getInstance();
    if (!options.assetsDir.empty()) files->setResourceRoot(options.assetsDir);
    if (!options.dataDir.empty()) files->setWritablePath(options.dataDir);

    Platform platform;
    if (!platform.open(options, windowTitle)) return 1;
    platform.syncFrameSize();  // the launch hook sees the real visible size
    if (!app.didFinishLaunching()) {
        log("Desktop: the application did not launch");
        return 1;
    }
    Loop loop(app, platform, options);
#ifdef __EMSCRIPTEN__
    // The browser calls each turn at its display's pace; this never returns, so what lives here
    // lives on.
    runInBrowser([&loop] {
        bool goOn = loop.runOnce();
        if (loop.drewLastFrame()) noteFrameDrawn();
        return goOn;
    });
#else
    return loop.run();
#endif
}

}  // namespace qv
