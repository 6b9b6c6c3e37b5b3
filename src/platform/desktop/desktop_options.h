// The desktop command-line options every program on this engine shares:
// headless runs, screenshots after an amount of game time, where the content
// and the player's data live, and the window size. The program owns its
// command line (a CLI11 app with its own name and options) and hands it here
// to add these; what the options hold beforehand are the defaults. Pure
// parsing; nothing here touches SDL or knows which program it serves.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace qv {

struct DesktopOptions {
    bool headless = false;
    std::string screenshotPath;  // empty: no screenshot
    double screenshotAfter = 0;  // seconds of game time
    std::string assetsDir;       // empty: the default resource root
    std::string dataDir;         // empty: the default writable folder
    int width = 450, height = 800;
};

// Adds --headless, --screenshot, --after, --assets, --data and --size to
// `cli`, writing into `options`.
void addDesktopOptions(CLI::App& cli, DesktopOptions& options);

}  // namespace qv
