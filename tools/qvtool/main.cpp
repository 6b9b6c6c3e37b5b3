// qvtool: the level designer's command line, built on the real board code.
// Each subcommand lives in its own file and is listed here; `qvtool VERB
// --help` tells what one does and takes.
#include <cstdio>
#include <cstring>

#include "commands.h"
#include "services/game_identity.h"

namespace {

struct Command {
    const char* name;
    int (*run)(int argc, char** argv);
    const char* usage;
};

const Command kCommands[] = {
    {"board", qvtool::runBoard, qvtool::kBoardUsage},     // the board after loading
    {"lint", qvtool::runLint, qvtool::kLintUsage},        // what is wrong with a level file
    {"play", qvtool::runPlay, qvtool::kPlayUsage},        // swaps made as a finger would
    {"sim", qvtool::runSim, qvtool::kSimUsage},           // a bot plays a level many times
    {"report", qvtool::runReport, qvtool::kReportUsage},  // the difficulty curve of a level set
};

int usage(FILE* out, int status) {
    std::fprintf(out, "usage:\n");
    for (const Command& c : kCommands) std::fprintf(out, "  qvtool %s\n", c.usage);
    std::fprintf(out, "qvtool VERB --help tells more about each.\n");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    qv::setAppIdentity(quorvaleIdentity());
    if (argc < 2) return usage(stderr, 2);
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) return usage(stdout, 0);
    for (const Command& c : kCommands) {
        if (std::strcmp(argv[1], c.name) == 0) return c.run(argc - 2, argv + 2);
    }
    std::fprintf(stderr, "qvtool: there is no verb \"%s\"\n", argv[1]);
    return usage(stderr, 2);
}
