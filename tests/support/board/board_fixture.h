// Board fixtures drawn as pictures. A level is written as rows of tokens,
// the top row first, one token per board position, separated by spaces:
//
//   .            a board square; the initial fill puts a random gem there
//   #            a hole (no "bg" tile)
//   r o g b y p  a plain gem: red, orange, green, blue, yellow, pink
//   r= r| r*     a gem (any colour letter) with a row, column or explosive special
//   r@  r@4      a countdown bomb of that colour; with a number, an object sets its countdown
//   H            colour bomb        S  star          l  leaf
//   v            virus              V  virus maker
//   X  X5 … X1   stone with 5 (the default) … 1 hits left
//   C2  C1       cloud of two / one layers hiding a diamond;  c  c1  an empty one-layer cloud
//   $57          the raw element gid 57 on a board square
//   #r           an element over a position without a board square (a broken file)
//
// Suffixes on any token: one "~" per glass layer ("r~~" is a red gem under
// two layers of glass), "%" for a lock.  The map properties and objects are
// arguments; "row" defaults to the picture's height.
//
//   LevelPicture level{{"r  r  .  #",
//                       ".~ S  X3 .%"}, {{"moves", 20}, {"num5", 12}}};
//   BoardLayer* board = makeBoard(level);
//
// `board_picture::boardTokens` prints a board back in the same tokens.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "board/board_layer.h"
#include "platform/base/value.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

struct LevelObject {
    // A one-cell object over board position (row, col), row 0 at the bottom.
    static LevelObject at(int row, int col, qv::ValueMap properties);
    // An object covering `columns` × `rows` cells from (row, col) upward and to the right.
    static LevelObject area(int row, int col, int columns, int rows, qv::ValueMap properties);

    int row = 0, col = 0, columns = 1, rows = 1;
    qv::ValueMap properties;
};

struct LevelPicture {
    std::vector<std::string> rows;
    std::map<std::string, int> properties;
    std::vector<LevelObject> objects;
    bool withBoardLayer = true;  // false: no "bg" layer at all
};

// The picture as a TMX file in Tiled's format.
std::string levelTmx(const LevelPicture& picture);

// Splits a picture row into its tokens.
std::vector<std::string> pictureTokens(const std::string& row);

class BoardTest : public qv::test::EngineTest {
protected:
    void SetUp() override;

    // Writes "map/level<N>.tmx" where the board finds it before the game's own levels.
    void writeLevel(int level, const LevelPicture& picture);
    void writeLevelText(int level, const std::string& tmx);
    // Writes a content file (say "help/guide1.json" or "ui/play_use_item_tip.csb")
    // where the board finds it before the game's own.
    void writeContent(const std::string& name, const std::string& text);
    // Writes the level and builds its board in the running scene (null when createLayer fails).
    BoardLayer* makeBoard(const LevelPicture& picture, int level = 1);

    qv::Scene* scene() const { return scene_; }
    // Where a board position lies on the canvas.
    qv::Vec2 canvasPoint(BoardLayer* board, int row, int col) const;

private:
    qv::Scene* scene_ = nullptr;
    std::string levelsDir_;
};
