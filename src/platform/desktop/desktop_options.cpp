#include "platform/desktop/desktop_options.h"

#include <charconv>

namespace qv {
namespace {
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto first = std::from_chars(begin, begin + x, w);
    auto second = std::from_chars(begin + x + 1, end, h);
    return first.ec == std::errc() && first.ptr == begin + x && second.ec == std::errc() &&
           second.ptr == end && w >= 100 && h >= 100 && w <= 16384 && h <= 16384;
}

bool parseSeconds(const std::string& text, double& seconds) {
    std::size_t used = 0;
    try {
        seconds = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && seconds >= 0 && seconds < 1e6;
}
}  // namespace

const char* desktopUsage() {
    return "usage: quorvale [--headless] [--screenshot FILE [--after SECONDS]] [--assets DIR] [--data DIR]\n"
           "                [--size WxH]\n"
           "  --headless         no window: draw into memory, no sound device\n"
           "  --screenshot FILE  write a PNG of the screen after --after seconds of game time, then exit\n"
           "  --assets DIR       the content folder (default: $QUORVALE_ASSETS, else the checkout's "
           "assets/)\n"
           "  --data DIR         the folder for the player's progress and settings\n"
           "  --size WxH         the window (or headless surface) size in pixels, default 450x800\n";
}

DesktopOptionsResult parseDesktopOptions(const std::vector<std::string>& args) {
    DesktopOptions options;
    bool afterGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--screenshot") {
            if (!value(options.screenshotPath) || options.screenshotPath.empty())
                return {{}, "--screenshot needs a file name"};
        } else if (arg == "--after") {
            if (!value(text) || !parseSeconds(text, options.screenshotAfter))
                return {{}, "--after needs a number of seconds, 0 or more"};
            afterGiven = true;
        } else if (arg == "--assets") {
            if (!value(options.assetsDir)) return {{}, "--assets needs a folder"};
        } else if (arg == "--data") {
            if (!value(options.dataDir)) return {{}, "--data needs a folder"};
        } else if (arg == "--size") {
            if (!value(text) || !parseSize(text, options.width, options.height))
                return {{}, "--size needs WIDTHxHEIGHT, each 100 to 16384"};
        } else {
            return {{}, "unknown argument '" + arg + "'"};
        }
    }
    if (afterGiven && options.screenshotPath.empty()) return {{}, "--after goes with --screenshot"};
    return {options, {}};
}

}  // namespace qv
