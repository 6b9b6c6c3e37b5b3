#include "platform/io/tiled_map.h"

namespace qv {

TiledLayer* TiledLayer::create(const std::string& name, int width, int height, std::vector<int> gids,
                               ValueMap properties) {
    return createAutoreleased<TiledLayer>(name, width, height, std::move(gids), std::move(properties));
}

bool TiledLayer::init(const std::string& name, int width, int height, std::vector<int> gids, ValueMap properties) {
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
    return gids_[static_cast<std::size_t>(tileY) * width_ + x];
}

void TiledLayer::removeTileAt(int x, int tileY) {
    if (x < 0 || tileY < 0 || x >= width_ || tileY >= height_) return;
    gids_[static_cast<std::size_t>(tileY) * width_ + x] = 0;
}

TiledObjectGroup* TiledObjectGroup::create(const std::string& name, ValueVector objects, ValueMap properties) {
    return createAutoreleased<TiledObjectGroup>(name, std::move(objects), std::move(properties));
}

bool TiledObjectGroup::init(const std::string& name, ValueVector objects, ValueMap properties) {
    name_ = name;
    objects_ = std::move(objects);
    properties_ = std::move(properties);
    return true;
}

ValueMap TiledObjectGroup::getObject(const std::string& name) const {
    for (const Value& object : objects_) {
        if (valueAt(object.asMap(), "name").asString() == name) return object.asMap();
    }
    return {};
}

bool TiledMap::initWithParsed(Size mapSize, Size tileSize, ValueMap properties, std::vector<TiledTileset> tilesets,
                              std::vector<RefPtr<TiledLayer>> layers, std::vector<RefPtr<TiledObjectGroup>> groups) {
    mapSize_ = mapSize;
    tileSize_ = tileSize;
    properties_ = std::move(properties);
    tilesets_ = std::move(tilesets);
    groups_ = std::move(groups);
    setContentSize(Size(mapSize.width * tileSize.width, mapSize.height * tileSize.height));
    for (auto& layer : layers) {
        layer->setVisible(false);  // data only
        addChild(layer.get());
    }
    return true;
}

const Value& TiledMap::getProperty(const std::string& name) const { return valueAt(properties_, name); }

TiledLayer* TiledMap::getLayer(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (auto* layer = dynamic_cast<TiledLayer*>(child); layer && layer->getLayerName() == name) return layer;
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
