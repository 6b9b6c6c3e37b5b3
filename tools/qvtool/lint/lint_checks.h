// What the checks of one level file share: the map as the file states it,
// the board the game builds from it (null when the file cannot be used), and
// the list the findings go into. Each group of checks lives in its own file.
#pragma once

#include <string>
#include <vector>

#include "board/board_types.h"
#include "lint/level_lint.h"

class BoardLayer;
class GemCellEx;

namespace qv {
class TiledMap;
}

namespace lint {

struct LevelUnderCheck {
    const qv::TiledMap& map;  // as read from the file, nothing removed
    BoardLayer* board;        // as a round starts it; null when the game would refuse the file
    std::vector<Finding>& findings;

    void error(int row, int col, std::string message) const;
    void warning(int row, int col, std::string message) const;
    void error(std::string message) const { error(-1, -1, std::move(message)); }
    void warning(std::string message) const { warning(-1, -1, std::move(message)); }
};

// printf-style text for the messages.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// Whether the level has a goal of that kind.
bool hasGoal(const BoardLayer& board, COL_ITEMS_TYPE type);

// Why the game would refuse the file: a window that does not fit the map, elements off the board.
void checkUsable(const LevelUnderCheck& level);
// The numbers of the level: moves, star scores, "row", "color_num".
void checkSettings(const LevelUnderCheck& level);
// Layer and group names, and tiles each layer gives no meaning to.
void checkTiles(const LevelUnderCheck& level);
// Objects and overlays that do nothing where they are: "bomb_times" off a
// bomb, star exits off the board, locks and glass on holes. Needs the board.
void checkPlacements(const LevelUnderCheck& level);
// Why a glass over this cell can never break (the cell never goes), or null when it can.
const char* whyGlassNeverBreaks(const GemCellEx* under);
// Goals the level cannot meet with what it holds. Needs the board.
void checkGoals(const LevelUnderCheck& level);
// What a round can reach: a first window without a possible swap, goal
// items in rows the board scrolls away from, goal counts below 0, sea
// animals of no size, a board of holes only. The numbers need no board.
void checkReach(const LevelUnderCheck& level);
// The tutorial file beside a level file ("help/guide<N>.json" next to the
// folder of "levelN.tmx"), or "" when the level has none.
std::string guideFileBeside(const std::string& levelFile);
// The tutorial checked against the level it is played on. Needs the board.
void checkGuide(const LevelUnderCheck& level, const std::string& guideFile);
// Star exits no star can fall to. Needs the board, whose window it moves
// through the rows a round would show and puts back.
void checkStarExits(const LevelUnderCheck& level);

}  // namespace lint
