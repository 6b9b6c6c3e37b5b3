// qvtool lint LEVEL.tmx ...: checks level files as the game reads them and
// prints one line per problem; the exit status is 1 when any file has an
// error. The checks themselves are the lint library (lint/).
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "commands.h"
#include "lint/level_lint.h"
#include "platform/base/ref.h"
#include "tool_support.h"

namespace qvtool {
namespace {

constexpr const char* kHelp =
    "Checks level files as the game reads them and prints one line per problem:\n"
    "  FILE:ROW,COL: error: what is wrong and what to change\n"
    "  FILE: warning: ... (a problem without a position)\n"
    "ROW,COL is the board position as the game counts it: row 0 is the bottom row and\n"
    "column 0 the left one (in Tiled, row = map height - 1 - the tile's y).\n"
    "Errors break the level or make it unwinnable; warnings look like mistakes.\n"
    "A level with a tutorial (help/guideN.json beside the folder of levelN.tmx) has it\n"
    "checked too: its cells, its explanations and that each swap it shows stands.\n"
    "Exit status: 1 when any file has an error, 0 otherwise; a summary goes to stderr.\n";

// A file on disk is read as it stands; anything else is a content name ("map/level3.tmx").
std::string readablePath(const std::string& file) {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? std::filesystem::absolute(file).string() : file;
}

}  // namespace

int runLint(int argc, char** argv) {
    CLI::App app(kHelp, "qvtool lint");
    std::vector<std::string> files;
    app.add_option("LEVEL.tmx", files, "the level files to check");
    if (std::optional<int> status = readOptions(app, kLintUsage, argc, argv)) return *status;
    if (files.empty()) return fail("lint", "name one or more LEVEL.tmx files (see --help)");
    HeadlessEngine engine(1);  // a fixed seed: the same file always gives the same lines
    int errors = 0, warnings = 0;
    for (const std::string& file : files) {
        for (const lint::Finding& finding : lint::lintLevelFile(readablePath(file), takeLog)) {
            std::printf("%s\n", lint::formatFinding(file, finding).c_str());
            (finding.severity == lint::Severity::Error ? errors : warnings) += 1;
        }
        qv::AutoreleasePool::current().drain();  // the file's map and board
    }
    std::fprintf(stderr, "qvtool lint: %zu file%s, %d error%s, %d warning%s\n", files.size(),
                 files.size() == 1 ? "" : "s", errors, errors == 1 ? "" : "s", warnings,
                 warnings == 1 ? "" : "s");
    return errors > 0 ? 1 : 0;
}

}  // namespace qvtool
