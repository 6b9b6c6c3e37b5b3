// qvtool board (LEVEL.tmx | --level N) [--seed N] [--json] [--screenshot FILE.png]:
// builds the board of a level headless, as a round would start it, and
// prints it; with --screenshot it also draws it into a PNG.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "board/board_layer.h"
#include "board_report.h"
#include "commands.h"
#include "tool_support.h"

namespace qvtool {

int runBoard(int argc, char** argv) {
    CLI::App app("Builds the board of a level headless, as a round would start it, and prints it.",
                 "qvtool board");
    LevelChoice level;
    std::optional<long long> seed;
    bool json = false;
    std::optional<std::string> screenshot;
    addLevelOptions(app, level);
    app.add_option("--seed", seed, "fixes the fill's random choices: the same seed, the same board")
        ->check(wholeNumber())
        ->option_text("N");
    app.add_flag("--json", json, "prints the board as JSON");
    app.add_option("--screenshot", screenshot, "also draws the board into this PNG file")
        ->option_text("FILE.png");
    if (std::optional<int> status = readOptions(app, kBoardUsage, argc, argv)) return *status;

    if (screenshot && !isPngName(*screenshot))
        return fail("board",
                    "--screenshot " + *screenshot + ": the picture is written as PNG; name a .png file");
    std::string why;
    HeadlessEngine engine(seed);
    if (screenshot) useScreenshotPictures();
    BoardLayer* board = buildBoard(level, why);
    if (!board) return fail("board", why);
    // The log of a good build (a colour count out of range, a line the fill had to keep) goes to stderr.
    std::vector<std::string> log = takeLog();
    std::string report = json ? boardJson(*board) : boardText(*board);
    if (screenshot) {
        // Half a second of play lets looping effects show; nothing on the board moves before start.
        if (!saveScreenshot(*screenshot, 0.5, why)) return fail("board", why);
    }
    for (const std::string& line : log) std::fprintf(stderr, "%s\n", line.c_str());
    std::fputs(report.c_str(), stdout);
    return 0;
}

}  // namespace qvtool
