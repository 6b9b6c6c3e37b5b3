// What a Tiled (TMX) file says: an orthogonal map's size, properties,
// tilesets, tile layers and object groups, before any node is made. Object
// coordinates are converted to the game's convention: "x", "y" measured
// from the map's bottom-left corner, y up, so that an object's rectangle
// covers the same tiles as in the editor. External tilesets are read through
// the content search paths, relative to the map's folder. Depends on
// tinyxml2, zlib and zstd (in the .cpp only).
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/value.h"

namespace qv {

struct TiledTileset {
    std::string name;
    int firstGid = 1;
    int tileCount = 0;
    int columns = 0;
    Size tileSize;
    std::string image;  // as written in the file, relative to the tileset's file
    ValueMap properties;
};

struct TiledLayerDescription {
    std::string name;
    int width = 0, height = 0;
    std::vector<int> gids;  // row by row from the top, flip bits cleared
    ValueMap properties;
};

struct TiledObjectGroupDescription {
    std::string name;
    ValueVector objects;
    ValueMap properties;
};

struct TiledMapDescription {
    Size mapSize;   // in tiles
    Size tileSize;  // in pixels
    ValueMap properties;
    std::vector<TiledTileset> tilesets;
    std::vector<TiledLayerDescription> layers;
    std::vector<TiledObjectGroupDescription> groups;
};

// The description, or what is wrong with the text. `baseDirectory` is the
// content folder that external tilesets are named relative to.
std::variant<TiledMapDescription, std::string> parseTiledMap(const std::string& xml,
                                                             const std::string& baseDirectory);

}  // namespace qv
