/*
 * Registers the shared options on the caller's CLI11 app and ties them to fields of the caller's
 * struct. Nothing is parsed here: the fields are written when the app parses later, so the struct
 * must still exist then. Most options bind straight to one field, while the size goes through a
 * callback because one text fills two.
 */
#include "platform/desktop/desktop_options.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace qv {
namespace {
constexpr int kSmallestSide = 100, kLargestSide = 16384;

// Needs an integer on each side of the first 'x' and nothing left over: "450x800" passes,
// "450x800x2" and "50x800" do not. On failure w and h may already have changed.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto first = std::from_chars(begin, begin + x, w);
    auto second = std::from_chars(begin + x + 1, end, h);
    auto inRange = [](int side) { return side >= kSmallestSide && side <= kLargestSide; };
    return first.ec == std::errc() && first.ptr == begin + x && second.ec == std::errc() &&
           second.ptr == end && inRange(w) && inRange(h);
}
}  // namespace

void addDesktopOptions(CLI::App& cli, DesktopOptions& options) {
    cli.add_flag("--headless", options.headless, "no window: draw into memory, no sound device");
    // Kept so that --after can require it. An empty name is refused because an empty path means no
    // screenshot.
    CLI::Option* screenshot =
        cli.add_option("--screenshot", options.screenshotPath,
                       "write a PNG of the screen after --after seconds of game time, then exit")
            ->type_name("FILE")
            ->check([](const std::string& path) { return path.empty() ? "needs a file name" : ""; });
    cli.add_option("--after", options.screenshotAfter,
                   "seconds of game time before the screenshot (default 0)")
        ->type_name("SECONDS")
        ->check(CLI::Range(0.0, 1e6))
        ->needs(screenshot);
    cli.add_option("--assets", options.assetsDir, "the content folder")->type_name("DIR");
    cli.add_option("--data", options.dataDir, "the folder for the player's progress and settings")
        ->type_name("DIR");
    cli.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               // Parsed into locals, so a refused size leaves the options as they were.
               int w = 0, h = 0;
               if (!parseSize(text, w, h))
                   throw CLI::ValidationError("--size",
                                              "needs WIDTHxHEIGHT, each 100 to 16384, not '" + text + "'");
               options.width = w;
               options.height = h;
           },
           "the window (or headless picture) size in pixels, default " + std::to_string(options.width) + "x" +
               std::to_string(options.height))
        ->type_name("WxH");
}

}  // namespace qv
