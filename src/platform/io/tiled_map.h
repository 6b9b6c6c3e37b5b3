// Tiled (TMX) maps: orthogonal maps with their properties, tilesets, tile
// layers and object groups. The map is a node so that a board can be built
// inside it; tile layers carry data only and are never drawn. Object
// coordinates are converted to the game's convention: "x", "y" measured
// from the map's bottom-left corner, y up, so that an object's rectangle
// covers the same tiles as in the editor. Tile coordinates (x, tileY) count
// tileY from the top row, as the file stores them.
// A malformed file gives a null map and one log line naming the file and
// the problem. The text is read by the TMX parser (tiled_map_description.h).
#pragma once

#include <string>
#include <vector>

#include "platform/base/value.h"
#include "platform/io/tiled_map_description.h"
#include "platform/scene/node.h"

namespace qv {

class TiledLayer : public Node {
public:
    static TiledLayer* create(const std::string& name, int width, int height, std::vector<int> gids,
                              ValueMap properties);
    using Node::init;
    bool init(const std::string& name, int width, int height, std::vector<int> gids, ValueMap properties);

    const std::string& getLayerName() const { return getName(); }
    int getLayerWidth() const { return width_; }
    int getLayerHeight() const { return height_; }
    // The tile's global id with the flip bits cleared; 0 for no tile or outside the layer.
    int getTileGIDAt(int x, int tileY) const;
    // Clears the tile (the layer forgets it).
    void removeTileAt(int x, int tileY);
    const ValueMap& getProperties() const { return properties_; }

private:
    int width_ = 0, height_ = 0;
    std::vector<int> gids_;
    ValueMap properties_;
};

class TiledObjectGroup : public Ref {
public:
    static TiledObjectGroup* create(const std::string& name, ValueVector objects, ValueMap properties);
    bool init(const std::string& name, ValueVector objects, ValueMap properties);

    const std::string& getGroupName() const { return name_; }
    // Each object a map with "x", "y", "width", "height" (floats), "name",
    // "type", "id" where given, and its own properties by their types.
    const ValueVector& getObjects() const { return objects_; }
    // The first object with that "name"; an empty map when there is none.
    ValueMap getObject(const std::string& name) const;
    const ValueMap& getProperties() const { return properties_; }

private:
    std::string name_;
    ValueVector objects_;
    ValueMap properties_;
};

class TiledMap : public Node {
public:
    // Reads a map by content name through the search paths.
    static TiledMap* create(const std::string& contentName);
    // Reads a map from text; `sourceName` names it in log lines, external
    // tilesets are resolved relative to `baseDirectory` (a content folder).
    static TiledMap* createWithXML(const std::string& xml, const std::string& sourceName,
                                   const std::string& baseDirectory);

    // Width and height in tiles.
    Size getMapSize() const { return mapSize_; }
    Size getTileSize() const { return tileSize_; }
    const ValueMap& getProperties() const { return properties_; }
    // A map property by its type in the file (int, float, bool, string); null when missing.
    const Value& getProperty(const std::string& name) const;
    const std::vector<TiledTileset>& getTilesets() const { return tilesets_; }
    TiledLayer* getLayer(const std::string& name) const;
    TiledObjectGroup* getObjectGroup(const std::string& name) const;
    const std::vector<RefPtr<TiledObjectGroup>>& getObjectGroups() const { return groups_; }

    using Node::init;
    bool init(TiledMapDescription description);

private:
    Size mapSize_, tileSize_;
    ValueMap properties_;
    std::vector<TiledTileset> tilesets_;
    std::vector<RefPtr<TiledObjectGroup>> groups_;
};

}  // namespace qv
