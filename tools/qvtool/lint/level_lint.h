// The level designer's checker: reads one level file the way the game does
// (its loader, gid table and board construction) and lists what is wrong
// with it, each problem at the board position it concerns: errors for what
// breaks the level or makes it unwinnable, warnings for what only looks
// like a mistake. It does not play the level: a level that passes can still
// be too hard. Needs a running engine (tests' or qvtool's headless one):
// the board is built as a round would build it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace lint {

enum class Severity { Warning, Error };

struct Finding {
    Severity severity = Severity::Error;
    int row = -1;  // board row (0 at the bottom) and column; -1 when the problem has no position
    int col = -1;
    std::string message;
    bool operator==(const Finding&) const = default;
};

// The log lines written since the last call; the checker reads from it why
// a file could not be read at all.
using LogReader = std::function<std::vector<std::string>()>;

// Every problem of the level file at `path`, in a fixed order (file and
// settings first, then tiles, objects, goals and star exits, then the
// level's tutorial, "help/guide<N>.json" beside the folder of "levelN.tmx",
// when it has one).
std::vector<Finding> lintLevelFile(const std::string& path, const LogReader& readLog);

// "FILE:ROW,COL: error: message", or "FILE: warning: message" without a position.
std::string formatFinding(const std::string& file, const Finding& finding);

}  // namespace lint
