// qvtool: the level designer's command line, built on the real board code.
//   qvtool board (LEVEL.tmx | --level N) [--seed N] [--json] [--screenshot FILE.png]
//   qvtool lint LEVEL.tmx ...
//   qvtool play (LEVEL.tmx | --level N) [--seed N] --swap ROW,COL,DIR ... [--json]
//   qvtool sim (LEVEL.tmx | --level N | --all) --runs N [--seed N] [--bot random|greedy] [--jobs N] [--json]
//   qvtool report LEVEL.tmx ... --runs N [--seed N] [--bot random|greedy] [--jobs N] --out DIR
// Each subcommand lives in its own file and is listed here.
#include <cstdio>
#include <cstring>

#include "commands.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* usage;
};

const Command kCommands[] = {
    {"board", qvtool::runBoard, "board (LEVEL.tmx | --level N) [--seed N] [--json] [--screenshot FILE.png]"},
    {"lint", qvtool::runLint, "lint LEVEL.tmx ... (--help: what the lines mean)"},
    {"play", qvtool::runPlay,
     "play (LEVEL.tmx | --level N) [--seed N] --swap ROW,COL,DIR ... [--json] [--screenshot FILE.png "
     "[--after S]]"},
    {"sim", qvtool::runSim,
     "sim (LEVEL.tmx | --level N | --all) --runs N [--seed N] [--bot random|greedy] [--jobs N] [--json]"},
    {"report", qvtool::runReport,
     "report LEVEL.tmx ... --runs N [--seed N] [--bot random|greedy] [--jobs N] --out DIR"},
};

int usage() {
    std::fprintf(stderr, "usage:\n");
    for (const Command& c : kCommands) std::fprintf(stderr, "  qvtool %s\n", c.usage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2);
    }
    return usage();
}
