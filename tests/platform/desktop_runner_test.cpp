// The desktop loop, run headless in this process: the application's hooks
// in order (launch, background on focus loss or minimising, foreground on
// return), input reaching the scene, quitting on request, and a screenshot
// taken after exactly the game time asked for.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/silent_audio.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/io/image.h"
#include "platform/render/texture.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/application.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "support/test_support.h"

namespace qv {
namespace {

// SDL copies the event into its queue, so the local may go out of scope. The runner sees it when
// it next reads the queue, after the script's callback has returned.
void pushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

void pushKey(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
}

// Records its hooks; its scene runs `script` once per frame with the frame number.
class ScriptedApp : public Application {
public:
    // `script` is first called with 0. It typically pushes events or asks to quit, as nothing else
    // drives the run from inside `runDesktop`.
    explicit ScriptedApp(std::function<void(int)> script) : script_(std::move(script)) {}

    bool didFinishLaunching() override {
        hooks.push_back("launch");
        // Both values are read before a scene exists, to show that the runner set up the frame
        // size before calling this hook.
        visibleAtLaunch = Director::getInstance()->getVisibleSize();
        pictureSetAtLaunch = TextureCache::getInstance()->getPictureSet();
        Scene* scene = Scene::create();
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode key, Event*) {
            if (key == KeyCode::Back) hooks.push_back("back");
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
        // An interval of 0 runs the script on every frame.
        scene->schedule([this](float) { script_(frame_++); }, 0, "script");
        if (picture) scene->addChild(picture);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void didEnterBackground() override { hooks.push_back("background"); }
    void willEnterForeground() override { hooks.push_back("foreground"); }

    std::vector<std::string> hooks;
    Size visibleAtLaunch;
    int pictureSetAtLaunch = 0;
    // Set before the run if the scene should show something; it joins the scene at launch, and the
    // scene then keeps it alive.
    Node* picture = nullptr;

private:
    std::function<void(int)> script_;
    int frame_ = 0;
};

class DesktopRunnerTest : public test::EngineTest {
protected:
    DesktopOptions headless() const {
        DesktopOptions o;
        o.headless = true;
        o.dataDir = dataDir();
        return o;
    }
};

TEST_F(DesktopRunnerTest, HooksFollowFocusAndMinimisingAndTheBackKeyArrives) {
    // Losing focus and then being minimised gives one "background", and being restored and then
    // regaining focus gives one "foreground": the hooks follow changes of state, not single
    // events. Frames 5 and 6 mix the two kinds, leaving by minimising and returning by focus.
    // Escape reaches the scene as the Back key, recorded on its release, and quitting waits until
    // frame 9 so that the key can arrive.
    ScriptedApp app([&](int frame) {
        if (frame == 1) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
        if (frame == 2) pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already in the background
        if (frame == 3) pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        if (frame == 4) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame == 5) pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        if (frame == 6) pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
        if (frame == 7) pushKey(SDL_KEYDOWN, SDLK_ESCAPE), pushKey(SDL_KEYUP, SDLK_ESCAPE);
        if (frame == 9) Application::getInstance()->requestQuit();
    });
    DesktopOptions options = headless();
    // 900 pixels across 450 units is 2 pixels per unit, so 2000 pixels of height become 1000
    // units.
    options.width = 900, options.height = 2000;
    EXPECT_EQ(runDesktop(app, options, "test"), 0);
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"launch", "background", "foreground", "background",
                                                   "foreground", "back"}));
    EXPECT_EQ(app.visibleAtLaunch, Size(450, 1000));  // the frame size is known before launching
    EXPECT_EQ(app.pictureSetAtLaunch, 2);             // and so is the picture set for 2 pixels per unit
}

TEST_F(DesktopRunnerTest, AQuitEventEndsTheLoop) {
    ScriptedApp app([](int frame) {
        if (frame == 2) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    });
    EXPECT_EQ(runDesktop(app, headless(), "test"), 0);
    // Quitting leaves by itself: no "background" is reported on the way out.
    EXPECT_EQ(app.hooks, std::vector<std::string>{"launch"});
}

TEST_F(DesktopRunnerTest, AHeadlessRunIsSilentAndOpensNoSoundDevice) {
    bool silent = false;
    ScriptedApp app([&](int frame) {
        if (frame != 1) return;
        // Checked from within a frame, while the runner's own engine is the one in place. The cast
        // gives null for any other kind of engine.
        silent = dynamic_cast<SilentAudioEngine*>(AudioEngine::getInstance()) != nullptr;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    EXPECT_EQ(runDesktop(app, headless(), "test"), 0);
    EXPECT_TRUE(silent);
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

TEST_F(DesktopRunnerTest, ScreenshotComesAfterTheGameTimeAskedFor) {
    std::vector<uint8_t> red(16 * 16 * 4);
    // Four bytes per pixel: red and alpha are set, green and blue stay 0, giving an opaque red
    // square.
    for (std::size_t i = 0; i < red.size(); i += 4) red[i] = 255, red[i + 3] = 255;
    Sprite* square = Sprite::createWithTexture(Texture2D::create(16, 16, std::move(red)));
    // Image rows count from the top, so on a canvas 800 high the centre lands at pixel (100, 100).
    // The 16-pixel square spans about 92..108, which leaves (130, 100) on the black background.
    square->setPosition(100, 700);
    square->setVisible(false);
    // Negative means not shown yet, which also keeps the script from showing the square twice.
    double shownAt = -1;
    ScriptedApp app([&](int) {
        // Shown once 0.75 s have passed; the screenshot at 1 s must show it.
        if (Director::getInstance()->getTotalTime() >= 0.75 && shownAt < 0) {
            shownAt = Director::getInstance()->getTotalTime();
            square->setVisible(true);
        }
    });
    app.picture = square;
    DesktopOptions options = headless();
    options.screenshotPath = dataDir() + "shot.png";
    // The script never asks to quit; taking the screenshot is what ends this run.
    options.screenshotAfter = 1;
    EXPECT_EQ(runDesktop(app, options, "test"), 0);
    EXPECT_GE(shownAt, 0.75);

    std::optional<Image> shot = loadImageFile(options.screenshotPath);
    // Stops here if the file could not be read, since `pixel` dereferences the image.
    ASSERT_TRUE(shot);
    auto pixel = [&](int x, int y) {
        // Rows are stored one after another, so pixel (130, 100) starts at byte (100 · width +
        // 130) · 4.
        const uint8_t* p = &shot->rgba[(static_cast<std::size_t>(y) * shot->width + x) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(100, 100), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixel(130, 100), (Color4B{0, 0, 0, 255}));
}

TEST_F(DesktopRunnerTest, AnUnwritableScreenshotFailsTheRun) {
    ScriptedApp app([](int) {});
    DesktopOptions options = headless();
    // The folders do not exist, so writing must fail. The run still has to end by itself, now with
    // a nonzero result and a logged message.
    options.screenshotPath = dataDir() + "no/such/folder/shot.png";
    EXPECT_NE(runDesktop(app, options, "test"), 0);
    EXPECT_TRUE(logged("cannot write"));
}

}  // namespace
}  // namespace qv
