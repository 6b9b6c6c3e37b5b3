// The desktop entry point: reads the command line and runs the game in a
// window (or headless) through the desktop runner. Until the game's own
// scenes exist, the first screen is the stand-in list of levels, or with
// --level N the board of that level.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/board_window.h"
#include "app/demo_scene.h"
#include "platform/audio/audio_engine.h"
#include "platform/base/log.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/runtime/application.h"
#include "platform/runtime/director.h"
#include "services/desktop_host.h"
#include "services/game_identity.h"

namespace {
constexpr const char* kLevelUsage = "  --level N          open the board of level N, played with the mouse\n";

class DemoApplication : public qv::Application {
public:
    explicit DemoApplication(int level) : level_(level) {}

    bool didFinishLaunching() override {
        // The desktop stands in for the phone's host application; quitting ends the loop.
        Host::install(std::make_unique<DesktopHost>([] { qv::Application::getInstance()->requestQuit(); }));
        qv::Director* director = qv::Director::getInstance();
        director->setAnimationInterval(1.0 / 60);
        if (level_ > 0) {
            qv::Scene* board = createBoardWindowScene(level_);
            if (board) {
                director->runWithScene(board);
                return true;
            }
            qv::log("quorvale: no level can be played; showing the demo instead");
        }
        director->runWithScene(createDemoScene());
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

private:
    int level_;
};

// Takes "--level N" out of the arguments: N (1 or more), 0 without it, or -1 when it is malformed.
int takeLevel(std::vector<std::string>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--level") continue;
        int level = -1;
        if (i + 1 < args.size()) {
            const std::string& text = args[i + 1];
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
            if (ec != std::errc() || end != text.data() + text.size() || level < 1) level = -1;
        }
        args.erase(args.begin() + static_cast<long>(i),
                   args.begin() + static_cast<long>(std::min(i + 2, args.size())));
        return level;
    }
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    qv::setAppIdentity(quorvaleIdentity());
    std::vector<std::string> args(argv + 1, argv + argc);
    int level = takeLevel(args);
    qv::DesktopOptionsResult parsed = qv::parseDesktopOptions(args);
    if (level < 0) parsed = {{}, "--level needs a level number, 1 or more"};
    if (!parsed.options) {
        std::fprintf(stderr, "quorvale: %s\n%s%s", parsed.error.c_str(), qv::desktopUsage(), kLevelUsage);
        return 2;
    }
    if (parsed.options->help) {
        std::printf("%s%s", qv::desktopUsage(), kLevelUsage);
        return 0;
    }
    DemoApplication app(level);
    return qv::runDesktop(app, *parsed.options, "Quorvale");
}
