// The desktop entry point: reads the command line, wires the scene routes
// and the desktop host, and runs the game in a window (or headless) through
// the desktop runner: on the main menu, or with --level N in that round. A
// --script plays a journey against it and decides the exit status; --trace
// writes what happened; --seed fixes the random choices.
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "app/game_options.h"
#include "app/journey_runner.h"
#include "app/scene_wiring.h"
#include "menus/game_application.h"
#include "platform/base/clock.h"
#include "platform/base/random.h"
#include "platform/desktop/desktop_runner.h"
#include "services/desktop_host.h"
#include "services/game_identity.h"
#include "services/trace.h"

namespace {
// The journey of --script, or a message saying why there is none.
std::variant<std::vector<JourneyStep>, std::string> readJourney(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    if (!file) return "cannot read the script " + path;
    return parseJourney(text.str());
}
}  // namespace

int main(int argc, char** argv) {
    qv::setAppIdentity(quorvaleIdentity());
    GameCommandLine command = parseGameCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!command.options) {
        std::fputs(command.output.c_str(), command.outputIsError ? stderr : stdout);
        return command.exitStatus;
    }
    const GameOptions& options = *command.options;

    std::optional<JourneyRunner> journey;
    qv::FrameDriver driver;
    if (!options.script.empty()) {
        auto steps = readJourney(options.script);
        if (auto* problem = std::get_if<std::string>(&steps)) {
            std::fprintf(stderr, "quorvale: %s\n", problem->c_str());
            return 2;
        }
        journey.emplace(std::move(std::get<std::vector<JourneyStep>>(steps)));
        driver = [&journey](qv::RunControl& run) { journey->frame(run); };
    }
    if (!options.trace.empty() && !Trace::open(options.trace)) return 1;
    // The fill seeds itself from the clock, everything else draws from the shared generator:
    // seeded from the clock too, or every start would deal the same loading picture and offers.
    if (options.seed) {
        qv::Clock::freezeAt(*options.seed);
        qv::Lcg48::shared().seed(*options.seed);
    }
    qv::SharedRandom::shared().seed(
        static_cast<uint32_t>(options.seed ? *options.seed : qv::Clock::nowSeconds()));

    // The desktop stands in for the phone's host application; its quitting ends the loop.
    Host::install(std::make_unique<DesktopHost>([] { qv::Application::getInstance()->requestQuit(); }));
    registerSceneRoutes();
    int status = 0;
    {
        GameApplication app(options.level);
        status = qv::runDesktop(app, options.desktop, "Quorvale", driver);
    }
    if (journey) {
        std::string verdict = journey->verdict();
        if (!verdict.empty()) std::fprintf(stderr, "%s\n", verdict.c_str());
        if (status == 0 && !verdict.empty()) status = 1;
    }
    Host::install(nullptr);
    Trace::close();
    return status;
}
