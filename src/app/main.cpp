// The desktop entry point: reads the command line and runs the game in a
// window (or headless) through the desktop runner. Until the game's own
// scenes exist, the first screen is the engine's demo scene.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/demo_scene.h"
#include "platform/audio/audio_engine.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/runtime/application.h"
#include "platform/runtime/director.h"
#include "services/desktop_host.h"

namespace {
class DemoApplication : public qv::Application {
public:
    bool didFinishLaunching() override {
        // The desktop stands in for the phone's host application; quitting ends the loop.
        Host::install(std::make_unique<DesktopHost>([] { qv::Application::getInstance()->requestQuit(); }));
        qv::Director* director = qv::Director::getInstance();
        director->setAnimationInterval(1.0 / 60);
        director->runWithScene(createDemoScene());
        qv::AudioEngine::getInstance()->playBackgroundMusic("sounds/game_menu.ogg", true);
        return true;
    }
    void didEnterBackground() override {
        qv::Director::getInstance()->pause();
        qv::AudioEngine::getInstance()->pauseBackgroundMusic();
        qv::AudioEngine::getInstance()->pauseAllEffects();
    }
    void willEnterForeground() override {
        qv::Director::getInstance()->resume();
        qv::AudioEngine::getInstance()->resumeBackgroundMusic();
        qv::AudioEngine::getInstance()->resumeAllEffects();
    }
};
}  // namespace

int main(int argc, char** argv) {
    qv::DesktopOptionsResult parsed =
        qv::parseDesktopOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "quorvale: %s\n%s", parsed.error.c_str(), qv::desktopUsage());
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s", qv::desktopUsage());
        return 0;
    }
    DemoApplication app;
    return qv::runDesktop(app, *parsed.options, "Quorvale");
}
