// qvtool board (LEVEL.tmx | --level N) [--seed N] [--json]: builds the board
// of a level headless, as a round would start it, and prints it.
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
    // Warnings about the level (a colour count out of range, a line the fill had to keep) go to stderr.
    for (const std::string& line : takeLog()) std::fprintf(stderr, "%s\n", line.c_str());
    std::string report = args.has("--json") ? boardJson(*board) : boardText(*board);
    std::fputs(report.c_str(), stdout);
    return 0;
}

}  // namespace qvtool
