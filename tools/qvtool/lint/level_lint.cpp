// Reads one level file as the game does and runs the groups of checks over it in a fixed order.
#include "lint/level_lint.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "board/board_layer.h"
#include "board/level_file.h"
#include "lint/lint_checks.h"
#include "platform/io/file_utils.h"
#include "platform/io/tiled_map.h"

namespace lint {
namespace {

// The reader's own line says what is wrong ("TiledMap: FILE: what"); the file is named already.
std::string unreadableReason(const std::vector<std::string>& log, const std::string& path) {
    // The last line logged is taken as the cause. With the path a.tmx, "TiledMap: a.tmx: no
    // layers" becomes "no layers"; a line with another beginning is returned whole.
    if (log.empty()) return "it is not a level file";
    std::string line = log.back();
    const std::string prefix = "TiledMap: " + path + ": ";
    return line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : line;
}

}  // namespace

// Formats in two passes, the first to measure and the second to write. The first pass uses up
// args, so the second needs its own copy. The extra 1 in the size is for the closing zero, which
// lands on the string's own terminator. A failed measurement counts as length 0.
std::string format(const char* fmt, ...) {
    va_list args, again;
    va_start(args, fmt);
    va_copy(again, args);
    std::string text(static_cast<std::size_t>(std::max(0, std::vsnprintf(nullptr, 0, fmt, args))), '\0');
    std::vsnprintf(text.data(), text.size() + 1, fmt, again);
    va_end(again);
    va_end(args);
    return text;
}

bool hasGoal(const BoardLayer& board, COL_ITEMS_TYPE type) {
    return std::any_of(board.collectItems.begin(), board.collectItems.end(),
                       [&](const CollectItem& goal) { return goal.type == type; });
}

// Can be const and still add a finding, because the list belongs to lintLevelFile and is shared
// with the checks.
void LevelUnderCheck::error(int row, int col, std::string message) const {
    findings.push_back({Severity::Error, row, col, std::move(message)});
}

void LevelUnderCheck::warning(int row, int col, std::string message) const {
    findings.push_back({Severity::Warning, row, col, std::move(message)});
}

std::vector<Finding> lintLevelFile(const std::string& path, const LogReader& readLog) {
    std::vector<Finding> findings;
    if (!qv::FileUtils::getInstance()->isFileExist(path)) {
        findings.push_back({Severity::Error, -1, -1, "no such level file"});
        return findings;
    }
    // The result is dropped on purpose: it clears out earlier lines, so that what is read next
    // concerns this file.
    readLog();
    qv::RefPtr<qv::TiledMap> map = qv::TiledMap::create(path);
    if (!map) {
        findings.push_back({Severity::Error, -1, -1, "cannot be read: " + unreadableReason(readLog(), path)});
        return findings;
    }
    qv::RefPtr<BoardLayer> board;
    // A board is built just for a map with nothing unusable in it. Below, a null board is
    // therefore called a build failure only if the map was usable.
    bool usable = level_file::findUnusable(*map).empty();
    if (usable) board = BoardLayer::createLayerFromFile(path, 0);
    // What the board logs while it builds is about the same things the checks below report.
    std::vector<std::string> buildLog = readLog();
    LevelUnderCheck level{*map, board.get(), findings};
    if (usable && !board)
        level.error("the game cannot build a board from it: " + unreadableReason(buildLog, path));
    // These four run even when board is null, so they must not count on it. The ones after them
    // need it; checkGoals, for one, uses it at once.
    checkUsable(level);
    checkSettings(level);
    checkTiles(level);
    checkReach(level);
    if (board) {
        checkPlacements(level);
        checkGoals(level);
        checkStarExits(level);
        if (std::string guide = guideFileBeside(path); !guide.empty()) checkGuide(level, guide);
    }
    return findings;
}

// A finding about the whole file has row and column -1 and gets no position; one at row 2, column
// 7 reads "a.tmx:2,7: warning: ...".
std::string formatFinding(const std::string& file, const Finding& finding) {
    const char* severity = finding.severity == Severity::Error ? "error" : "warning";
    std::string position =
        finding.row >= 0 || finding.col >= 0 ? format(":%d,%d", finding.row, finding.col) : "";
    return file + position + ": " + severity + ": " + finding.message;
}

}  // namespace lint
