// The desktop program's command line: headless runs, screenshots after an
// amount of game time, where the content and the player's data live, and the
// window size. Pure parsing; nothing here touches SDL.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct DesktopOptions {
    bool headless = false;
    std::string screenshotPath;  // empty: no screenshot
    double screenshotAfter = 0;  // seconds of game time
    std::string assetsDir;       // empty: the default resource root
    std::string dataDir;         // empty: the default writable folder
    int width = 450, height = 800;
    bool help = false;
};

struct DesktopOptionsResult {
    std::optional<DesktopOptions> options;  // empty on error
    std::string error;
};

DesktopOptionsResult parseDesktopOptions(const std::vector<std::string>& args);
const char* desktopUsage();

}  // namespace qv
