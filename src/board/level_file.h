// Level files: "map/level%d.tmx", one tile map per level. Loading checks
// that the board can be built from the file (a visible window inside the
// map, every element on a board square) and falls back to level 1 when a
// level cannot be used. The nine numbers and the goals are read here for
// the board and for the level-start dialog alike.
// Depends on the engine's tile-map reader and log.
#pragma once

#include <string>
#include <vector>

#include "board/board_types.h"
#include "platform/base/value.h"

namespace qv {
class TiledMap;
}

namespace level_file {

// What a tile of the "elements" layer places, by its global id.
enum class ElementKind { None, Gem, ColourBomb, CountdownBomb, Virus, VirusMaker, Star, Stone, Leaf, Cloud };

struct ElementTile {
    ElementKind kind = ElementKind::None;
    ELE_TYPE colour = ELE_NONE;                // gems and countdown bombs
    GemCellModifier modifier = MODIFIER_NONE;  // gems
    int strength = 0;                          // hits a stone takes (5..1), layers of a cloud (1..2)
    bool hasDiamond = false;                   // clouds
};

ElementTile decodeElementGid(int gid);
// Layers of a glass overlay by its tile: 9 → 1, 10 → 2, anything else 3.
int glassLayersForGid(int gid);
inline constexpr int kLockGid = 1;

// The gem colour a colour goal (kinds 5 to 10) asks for; ELE_NONE for the other kinds.
ELE_TYPE goalColour(COL_ITEMS_TYPE kind);

// The board position an object of the "object" group applies to: its
// "x", "y" (from the map's bottom-left corner) divided by the tile size.
struct BoardPosition {
    int row = 0, col = 0;
};
BoardPosition objectPosition(const qv::ValueMap& object);

// Why a board cannot be built from a map: a window ("row") that does not
// fit inside it, or an element over a position without a board square.
// Or an object whose position or size is not a finite number the board can
// place (x="1e30", "inf", "nan").
struct Unusable {
    enum class Kind { WindowOutsideMap, ElementOverHole, ObjectNumber } kind;
    int row = -1, col = -1;  // the element's board position
    int object = -1;         // ObjectNumber: the object's place in its group, from 0
    std::string field;       // ObjectNumber: "x", "y", "width" or "height"
};
std::vector<Unusable> findUnusable(const qv::TiledMap& map);

// "map/level<N>.tmx".
std::string contentName(int level);

// The map of one file (a content name or a path), or null with a log line
// naming the file and what is wrong with it.
qv::TiledMap* loadMap(const std::string& file);

// The level's map, or level 1's when the level's own cannot be used; null
// when neither can. `fileRead` (when given) receives the name of the file read.
qv::TiledMap* loadLevel(int level, std::string* fileRead = nullptr);

// A map property as an integer; 0 when missing.
int intProperty(const qv::TiledMap& map, const std::string& name);

// The nine numbers of the level, with a "row" of 0 read as 9.
ConfigMapItem readConfigMapItem(const qv::TiledMap& map);

// The goals: { N, numN } for every numN above 0, by kind.
std::vector<CollectItem> readCollectItems(const qv::TiledMap& map);

}  // namespace level_file
