/*
 * Builds a map node from a TMX file or text and answers lookups on it. Loading runs in one
 * direction: the text is parsed into a plain description, and init moves that description into the
 * node, so no node exists until the whole text has been accepted. Tile layers become hidden
 * children and are found by searching the children; object groups are not nodes and are held in a
 * list of their own.
 */
#include "platform/io/tiled_map.h"

#include <filesystem>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"

namespace qv {

TiledLayer* TiledLayer::create(const std::string& name, int width, int height, std::vector<int> gids,
                               ValueMap properties) {
    return createAutoreleased<TiledLayer>(name, width, height, std::move(gids), std::move(properties));
}

bool TiledLayer::init(const std::string& name, int width, int height, std::vector<int> gids,
                      ValueMap properties) {
    // The sign tests come first, as a negative size cast to size_t would turn huge. Matching the
    // vector to width times height is what lets the tile methods index it after checking only x
    // and tileY.
    if (width < 0 || height < 0 || gids.size() != static_cast<std::size_t>(width) * height) return false;
    setName(name);
    width_ = width;
    height_ = height;
    gids_ = std::move(gids);
    properties_ = std::move(properties);
    return true;
}

int TiledLayer::getTileGIDAt(int x, int tileY) const {
    if (x < 0 || tileY < 0 || x >= width_ || tileY >= height_) return 0;
    // Rows follow one another from the top: in a layer 10 wide, x 3 and tileY 2 is index 2 * 10 +
    // 3 = 23.
    return gids_[static_cast<std::size_t>(tileY) * width_ + x];
}

void TiledLayer::removeTileAt(int x, int tileY) {
    if (x < 0 || tileY < 0 || x >= width_ || tileY >= height_) return;
    gids_[static_cast<std::size_t>(tileY) * width_ + x] = 0;
}

TiledObjectGroup* TiledObjectGroup::create(const std::string& name, ValueVector objects,
                                           ValueMap properties) {
    return createAutoreleased<TiledObjectGroup>(name, std::move(objects), std::move(properties));
}

bool TiledObjectGroup::init(const std::string& name, ValueVector objects, ValueMap properties) {
    name_ = name;
    objects_ = std::move(objects);
    properties_ = std::move(properties);
    return true;
}

// Returns a copy, so changing the result does not change the group.
ValueMap TiledObjectGroup::getObject(const std::string& name) const {
    for (const Value& object : objects_) {
        if (valueAt(object.asMap(), "name").asString() == name) return object.asMap();
    }
    return {};
}

TiledMap* TiledMap::create(const std::string& contentName) {
    auto text = FileUtils::getInstance()->getStringFromFile(contentName);
    if (!text) return failed(nullptr, "TiledMap: %s: the file cannot be read", contentName.c_str());
    // "maps/a.tmx" gives "maps", the folder that external tilesets are looked up from.
    std::string folder = std::filesystem::path(contentName).parent_path().string();
    return createWithXML(*text, contentName, folder);
}

TiledMap* TiledMap::createWithXML(const std::string& xml, const std::string& sourceName,
                                  const std::string& baseDirectory) {
    auto parsed = parseTiledMap(xml, baseDirectory);
    if (auto* error = std::get_if<std::string>(&parsed))
        return failed(nullptr, "TiledMap: %s: %s", sourceName.c_str(), error->c_str());
    return createAutoreleased<TiledMap>(std::move(std::get<TiledMapDescription>(parsed)));
}

bool TiledMap::init(TiledMapDescription description) {
    if (!Node::init()) return false;
    mapSize_ = description.mapSize;
    tileSize_ = description.tileSize;
    properties_ = std::move(description.properties);
    tilesets_ = std::move(description.tilesets);
    // The content size is in pixels: 20 by 10 tiles of 32 by 32 give 640 by 320.
    setContentSize(Size(mapSize_.width * tileSize_.width, mapSize_.height * tileSize_.height));
    for (TiledLayerDescription& layer : description.layers) {
        TiledLayer* node = TiledLayer::create(layer.name, layer.width, layer.height, std::move(layer.gids),
                                              std::move(layer.properties));
        // One refused layer fails the whole map, so a map is not handed out with a layer missing.
        if (!node) return false;
        node->setVisible(false);  // data only
        addChild(node);
    }
    for (TiledObjectGroupDescription& group : description.groups) {
        groups_.emplace_back(
            TiledObjectGroup::create(group.name, std::move(group.objects), std::move(group.properties)));
    }
    return true;
}

const Value& TiledMap::getProperty(const std::string& name) const {
    return valueAt(properties_, name);
}

TiledLayer* TiledMap::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        // Other nodes may be added to the map as children, so the cast picks out the layers. A
        // layer removed from the map is no longer found; of two with the same name the first wins.
        if (auto* layer = dynamic_cast<TiledLayer*>(child); layer && layer->getLayerName() == name)
            return layer;
    }
    return nullptr;
}

TiledObjectGroup* TiledMap::getObjectGroup(const std::string& name) const {
    for (const auto& group : groups_) {
        if (group->getGroupName() == name) return group.get();
    }
    return nullptr;
}

}  // namespace qv
