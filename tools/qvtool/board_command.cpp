// qvtool board (LEVEL.tmx | --level N) [--seed N] [--json] [--screenshot FILE.png]:
// builds the board of a level headless, as a round would start it, and
// prints it; with --screenshot it also draws it into a PNG.
#include <cstdio>

#include "board/board_layer.h"
#include "board_report.h"
#include "commands.h"
#include "tool_support.h"

namespace qvtool {

int runBoard(int argc, char** argv) {
    Arguments args(argc, argv, {"--json"});
    if (!args.error().empty()) return fail("board", args.error());
    std::optional<long long> seed;
    std::string why;
    if (!args.number("--seed", seed, why)) return fail("board", why);
    HeadlessEngine engine(seed);
    BoardLayer* board = buildBoard(args, why);
    if (!board) return fail("board", why);
    // The log of a good build (a colour count out of range, a line the fill had to keep) goes to stderr.
    std::vector<std::string> log = takeLog();
    std::string report = args.has("--json") ? boardJson(*board) : boardText(*board);
    if (std::optional<std::string> path = args.value("--screenshot")) {
        // Half a second of play lets looping effects show; nothing on the board moves before start.
        if (!saveScreenshot(*path, 0.5, why)) return fail("board", why);
    }
    for (const std::string& line : log) std::fprintf(stderr, "%s\n", line.c_str());
    std::fputs(report.c_str(), stdout);
    return 0;
}

}  // namespace qvtool
