/*
 * Turns a built board into text for the command line, either one JSON object or a readable summary
 * followed by a grid. boardJson passes a single rapidjson Writer through small helpers that append
 * to it, so the order of the calls is the order of the keys in the output. boardText joins a
 * header, the colours, goalsText and boardGrid into one string. The goals have their own function
 * in both forms, so another report can use them alone. The board is read through a const
 * reference, and no state is kept between calls.
 */
#include "board_report.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <string>
#include <vector>

#include "board/board_layer.h"
#include "board/board_picture.h"
#include "platform/io/tiled_map.h"

namespace qvtool {
namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void intField(Writer& w, const char* name, int value) {
    w.Key(name);
    w.Int(value);
}

void boolField(Writer& w, const char* name, bool value) {
    w.Key(name);
    w.Bool(value);
}

// Takes lists of ints and lists of enum values such as the board's colours; the cast makes both
// come out as JSON numbers.
template <class List>
void intList(Writer& w, const char* name, const List& values) {
    w.Key(name);
    w.StartArray();
    for (auto v : values) w.Int(static_cast<int>(v));
    w.EndArray();
}

void config(Writer& w, const ConfigMapItem& c) {
    w.Key("config");
    w.StartObject();
    intField(w, "moves", c.moves);
    intField(w, "moveType", c.moveType);
    intField(w, "scoreOne", c.scoreOne);
    intField(w, "scoreTwo", c.scoreTwo);
    intField(w, "scoreThree", c.scoreThree);
    intField(w, "scoreMax", c.scoreMax);
    intField(w, "row", c.row);
    intField(w, "colorNum", c.colorNum);
    intField(w, "stars", c.stars);
    w.EndObject();
}

// Null entries are skipped, so the array can hold fewer items than rows times columns: a reader
// must place a cell by its row and col, not by its position in the array. Glass gets a second
// array because the board keeps it in a list beside the cells.
void cells(Writer& w, const BoardLayer& board) {
    w.Key("cells");
    w.StartArray();
    for (const GemCellEx* cell : board.cells) {
        if (!cell) continue;
        w.StartObject();
        intField(w, "row", cell->row);
        intField(w, "col", cell->col);
        intField(w, "eleType", cell->eleType);
        intField(w, "specilElement", cell->specilElement);
        intField(w, "modifier", cell->modifier);
        boolField(w, "isLock", cell->isLock);
        boolField(w, "canSwap", cell->canSwap);
        boolField(w, "canExplode", cell->canExplode);
        intField(w, "bombTime", cell->bombTime);
        intField(w, "stoneType", cell->stoneType);
        intField(w, "diamondType", cell->diamondType);
        boolField(w, "hasDiamond", cell->hasDiamond);
        boolField(w, "visible", cell->isVisible());
        w.EndObject();
    }
    w.EndArray();
    w.Key("glass");
    w.StartArray();
    for (const GemCellEx* glass : board.glassCells) {
        if (!glass) continue;
        w.StartObject();
        intField(w, "row", glass->row);
        intField(w, "col", glass->col);
        intField(w, "glassType", glass->glassType);
        w.EndObject();
    }
    w.EndArray();
}

void frame(Writer& w, const BoardLayer& board) {
    int pieces = 0;
    // The yes or no of isFramePiece is added as 1 or 0, which counts the frame pieces among the
    // map's direct children.
    for (const qv::Node* child : board.tiledMap->getChildren()) pieces += BoardLayer::isFramePiece(child);
    w.Key("frame");
    w.StartObject();
    intField(w, "pieces", pieces);
    intField(w, "frameSpritesA", static_cast<int>(board.frameSpritesA.size()));
    intField(w, "frameSpritesB", static_cast<int>(board.frameSpritesB.size()));
    w.EndObject();
}

// The type itself is the index, so the table must stay in the order of COL_ITEMS_TYPE. The colour
// table in boardText has another order: index 2 is glass here and yellow there. A type out of
// range gives "?" instead of a read past the table.
const char* goalName(COL_ITEMS_TYPE type) {
    static const char* kNames[] = {"",       "stars", "glass", "diamonds", "sea animals", "red",
                                   "orange", "green", "blue",  "yellow",   "pink"};
    return type >= COL_ITEMS_STAR && type <= COL_ITEMS_PINK ? kNames[type] : "?";
}

}  // namespace

std::string boardJson(const BoardLayer& board) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    intField(w, "level", board.level);
    w.Key("file");
    w.String(board.levelFile.c_str());
    intField(w, "rows", board.rows);
    intField(w, "columns", board.columns);
    intField(w, "showBottomRow", board.showBottomRow);
    intField(w, "showTopRow", board.showTopRow);
    config(w, board.configMapItem);
    intField(w, "colorCount", board.colorCount);
    intList(w, "colors", board.colorItems);
    w.Key("goals");
    // goalsJson returns a finished array, which goes in as raw text after the key. The writer does
    // not check raw text, so it must already be valid JSON.
    std::string goals = goalsJson(board);
    w.RawValue(goals.c_str(), goals.size(), rapidjson::kArrayType);
    intField(w, "movesLeft", board.movesLeft);
    intList(w, "starExits", board.starExitIndexes);
    std::vector<int> spawns;
    for (const CreatCellPosData& p : board.createCellPosList) spawns.push_back(p.index);
    intList(w, "spawnPoints", spawns);
    intList(w, "presetIndexes", board.presetIndexes);
    cells(w, board);
    frame(w, board);
    w.EndObject();
    return std::string(buffer.GetString()) + "\n";
}

std::string goalsJson(const BoardLayer& board) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartArray();
    for (const CollectItem& goal : board.collectItems) {
        w.StartObject();
        intField(w, "type", goal.type);
        intField(w, "count", goal.count);
        w.EndObject();
    }
    w.EndArray();
    return buffer.GetString();
}

std::string goalsText(const BoardLayer& board) {
    std::string out;
    for (const CollectItem& goal : board.collectItems) {
        if (!out.empty()) out += ", ";
        out.append(std::to_string(goal.count)).append(" ").append(goalName(goal.type));
    }
    return out.empty() ? "none" : out;
}

std::string boardText(const BoardLayer& board) {
    static const char* kColours[] = {"none", "red", "yellow", "green", "blue", "orange", "pink"};
    char line[256];
    // showTopRow is one past the last row shown, so a window of 0 to 9 prints as "rows 0-8".
    std::snprintf(line, sizeof line, "%s: level %d, %d columns x %d rows, rows %d-%d shown, %d moves\n",
                  board.levelFile.c_str(), board.level, board.columns, board.rows, board.showBottomRow,
                  board.showTopRow - 1, board.movesLeft);
    std::string out = line;
    out += "colours:";
    // The list is printed whole, and colorCount then tells how many from its front are in play.
    // The colour is an unchecked index, so kColours must follow the order of ELE_TYPE.
    for (ELE_TYPE colour : board.colorItems) out.append(" ").append(kColours[colour]);
    std::snprintf(line, sizeof line, " (the first %d are drawn)\ngoals: ", board.colorCount);
    out += line;
    out += goalsText(board) + "\n\n" + boardGrid(board);
    return out;
}

std::string boardGrid(const BoardLayer& board) {
    char line[64];
    // Five spaces match the width of the row label below, four for the number and one for the
    // mark, so the column numbers stand above their tokens.
    std::string out = "     ";
    for (int col = 0; col < board.columns; ++col) {
        std::snprintf(line, sizeof line, "%5d", col);
        out += line;
    }
    out += "\n";
    auto grid = board_picture::boardTokens(board);
    for (int row = board.rows - 1; row >= 0; --row) {
        // Rows outside the window are marked; they scroll into view during the round.
        bool shown = row >= board.showBottomRow && row < board.showTopRow;
        std::snprintf(line, sizeof line, "%4d%c", row, shown ? ' ' : ':');
        out += line;
        // The token grid starts with the top row while board rows count up from the bottom: with 9
        // rows, row 8 is grid[0] and row 0 is grid[8].
        for (const std::string& token : grid[board.rows - 1 - row]) {
            std::snprintf(line, sizeof line, "%5s", token.c_str());
            out += line;
        }
        out += "\n";
    }
    return out;
}

}  // namespace qvtool
