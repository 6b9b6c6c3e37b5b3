#include "platform/desktop/desktop_runner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/audio/sdl_mixer_audio.h"
#include "platform/base/log.h"
#include "platform/desktop/desktop_window.h"
#include "platform/desktop/input_mapper.h"
#include "platform/desktop/library_noise_filter.h"
#include "platform/io/file_utils.h"
#include "platform/render/scene_renderer.h"
#include "platform/render/sdl/software_canvas.h"
#include "platform/render/texture_cache.h"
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
        if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // Mouse clicks stay mouse clicks; a finger's made-up mouse events are dropped by the input mapper.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        int started = 0;
        {
            LibraryNoiseFilter quiet;
            started = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
        if (started != 0) {
            log(LogLevel::Error, "Desktop: SDL does not start (%s)%s", SDL_GetError(),
                options.headless ? "" : "; without a display, try --headless");
            return false;
        }
        started_ = true;
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        if (!options.headless && (driver == "offscreen" || driver == "dummy")) {
            // A window nobody can see would run for ever: say so instead.
            log(LogLevel::Error,
                "Desktop: no display to open a window on (SDL offers only '%s'); try --headless",
                driver.c_str());
            return false;
        }
        // Headless means silent: no sound device is opened, and none has to be waited for at exit.
        if (!options.headless) openAudio();
        auto text = std::make_unique<TtfRasterizer>();
        text_ = text.get();
        TextRasterizer::set(std::move(text));

        if (options.headless) {
            canvas_ = SoftwareCanvas::create(options.width, options.height);
        } else {
            window_ = DesktopWindow::create(title, options.width, options.height);
        }
        if (window_) reportDensity();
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
        float pixelsPerUnit = pixels.width / Director::kDesignWidth;
        text_->setContentScale(pixelsPerUnit);  // text as sharp as the window
        // Pictures too: the set for this density (pictures already loaded keep theirs).
        TextureCache::getInstance()->setPictureSet(pictureSetFor(pixelsPerUnit));
        backend().invalidate();
    }
    // Mouse events come in the window's own units, which differ from pixels on high-DPI screens.
    Size windowUnits() const { return window_ ? window_->windowSize() : canvasPixels(); }

private:
    void openAudio() {
        LibraryNoiseFilter quiet;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log(LogLevel::Warning, "Desktop: no audio (%s); the game stays silent", SDL_GetError());
            return;
        }
        if (auto audio = SdlMixerAudioEngine::open()) AudioEngine::setInstance(std::move(audio));
    }

    // A phone reports its density in its own terms, where 160 dots per inch is one pixel per
    // point; a desktop's is its pixels per window unit (2 on a high-DPI screen) in those terms.
    // A monitor's own dots per inch (often 96) would pass for a tiny old phone's.
    void reportDensity() {
        float ratio = window_->drawableSize().width / std::max(window_->windowSize().width, 1.0f);
        Director::getInstance()->setScreenDpi(static_cast<int>(std::lround(160 * std::max(ratio, 1.0f))));
    }

    Size canvasPixels() const {
        return canvas_ ? Size(static_cast<float>(canvas_->width()), static_cast<float>(canvas_->height()))
                       : Size();
    }

    bool started_ = false;
    TtfRasterizer* text_ = nullptr;  // installed as the text rasterizer
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<SoftwareCanvas> canvas_;
};

class Loop : public RunControl {
public:
    Loop(Application& app, Platform& platform, const DesktopOptions& options, FrameDriver driver)
        : app_(app),
          platform_(platform),
          options_(options),
          driver_(std::move(driver)),
          last_(SDL_GetPerformanceCounter()) {
        syncSizes();
    }

    // Runs turn after turn at the display's pace; the exit status once the loop is over.
    int run() {
        while (runOnce()) pace();
        return status_;
    }

    // One turn: input, the driver, one step of the director, drawing when something changed (and
    // the screenshot once it is due). False once the loop is over.
    bool runOnce() {
        if (over()) return false;
        pollEvents();
        if (driver_) driver_(*this);
        if (quit_) return false;
        Director* director = Director::getInstance();
        const bool screenshot = !options_.screenshotPath.empty();
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        frameStart_ = SDL_GetPerformanceCounter();
        double interval = director->getAnimationInterval();
        double dt = std::min(static_cast<double>(frameStart_ - last_) / frequency, kLongestStep);
        if (virtualTime()) {
            // Pictures decoded off the frame loop take no game time either: they land by this frame.
            TextureCache::getInstance()->waitForDecodes();
            dt = screenshot ? std::clamp(options_.screenshotAfter - director->getTotalTime(), 0.0, interval)
                            : interval;
        }
        last_ = frameStart_;
        director->step(dt);

        bool shotDue = screenshot && director->getTotalTime() >= options_.screenshotAfter - 1e-9;
        SdlRenderBackend& backend = platform_.backend();
        if (shotDue) backend.invalidate();
        drew_ = false;
        if ((drawsEveryFrame() && !minimised_) || shotDue) {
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
        return !over();
    }

    // Whether the last turn drew a new picture.
    bool drewLastFrame() const { return drew_; }

    bool screenshot(const std::string& path) override {
        Director* director = Director::getInstance();
        SdlRenderBackend& backend = platform_.backend();
        backend.invalidate();
        renderScene(director->getRunningScene(), backend, director->getVisibleSize());
        bool ok = savePng(backend.readPixels(), path);
        if (ok) log("Desktop: screenshot written to %s", path.c_str());
        return ok;
    }

    void finish(int status) override {
        status_ = status;
        quit_ = true;
    }

private:
    bool over() const { return quit_ || app_.isQuitRequested(); }
    // Headless screenshots and driven runs need no wall clock: game time runs as fast as the
    // machine can, and a driven one draws only what its driver asks to see.
    bool virtualTime() const { return options_.headless && (!options_.screenshotPath.empty() || driver_); }
    bool drawsEveryFrame() const { return !(options_.headless && driver_); }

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
    FrameDriver driver_;
    InputMapper input_;
    bool quit_ = false, background_ = false, minimised_ = false;
    bool drew_ = false;
    uint64_t last_, frameStart_ = 0;
    int status_ = 0;
};
}  // namespace

int runDesktop(Application& app, const DesktopOptions& options, const std::string& windowTitle,
               FrameDriver driver) {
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
    Loop loop(app, platform, options, std::move(driver));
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
