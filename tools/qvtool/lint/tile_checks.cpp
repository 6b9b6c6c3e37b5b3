// Layer and group names the game reads, and tiles a layer gives no meaning
// to. A tile the game reads as something plausible (any "bg" tile makes a
// board square, any "glass" tile is glass) is a warning; a tile that does
// nothing where the designer put something is an error. One line per layer
// and tile id, at the first place in the game's reading order.
#include <algorithm>
#include <map>

#include "board/level_file.h"
#include "lint/lint_checks.h"
#include "platform/io/tiled_map.h"

namespace lint {
namespace {

constexpr int kBoardSquareGid = 60;     // the tileset's board square
constexpr int kThreeLayerGlassGid = 8;  // the tileset's three-layer glass
constexpr const char* kLayers[] = {"bg", "elements", "glass", "lock"};
constexpr const char* kObjectGroup = "object";

struct LayerRule {
    const char* layer;
    bool (*known)(int gid);
    Severity severity;
    const char* problem;  // what the tile does, after "tile N on layer "L""
};

const LayerRule kRules[] = {
    {"elements",
     [](int gid) { return level_file::decodeElementGid(gid).kind != level_file::ElementKind::None; },
     Severity::Error,
     "is no element, so the game puts a random gem here; use a tile of the element table "
     "(docs/level-format.md)"},
    {"bg", [](int gid) { return gid == kBoardSquareGid; }, Severity::Warning,
     "is not the board square (tile 60); it still makes a board square"},
    {"glass", [](int gid) { return gid == kThreeLayerGlassGid || level_file::glassLayersForGid(gid) < 3; },
     Severity::Warning,
     "is not a glass tile; it reads as three layers of glass (tiles 9, 10 and 8 are one, two and three "
     "layers)"},
    {"lock", [](int gid) { return gid == level_file::kLockGid; }, Severity::Error,
     "is not the lock (tile 1), so nothing is locked; use tile 1"},
};

struct FirstPlace {
    int row = 0, col = 0, count = 0;
};

void checkLayerTiles(const LevelUnderCheck& level, const LayerRule& rule) {
    qv::TiledLayer* layer = level.map.getLayer(rule.layer);
    if (!layer) return;
    int rows = layer->getLayerHeight();
    std::map<int, FirstPlace> unknown;  // by tile id
    for (int x = 0; x < layer->getLayerWidth(); ++x) {
        for (int tileY = 0; tileY < rows; ++tileY) {
            int gid = layer->getTileGIDAt(x, tileY);
            if (gid == 0 || rule.known(gid)) continue;
            FirstPlace& place = unknown.try_emplace(gid, FirstPlace{rows - 1 - tileY, x, 0}).first->second;
            ++place.count;
        }
    }
    for (const auto& [gid, place] : unknown) {
        std::string more = place.count == 1   ? ""
                           : place.count == 2 ? " (here and at 1 more place)"
                                              : format(" (here and at %d more places)", place.count - 1);
        level.findings.push_back(
            {rule.severity, place.row, place.col,
             format("tile %d on layer \"%s\"%s %s", gid, rule.layer, more.c_str(), rule.problem)});
    }
}

void checkNames(const LevelUnderCheck& level) {
    for (const qv::Node* child : level.map.getChildren()) {
        const auto* layer = dynamic_cast<const qv::TiledLayer*>(child);
        if (!layer || std::any_of(std::begin(kLayers), std::end(kLayers),
                                  [&](const char* name) { return layer->getLayerName() == name; })) {
            continue;
        }
        level.warning(
            format("layer \"%s\" is not read by the game (only \"bg\", \"elements\", \"glass\" and "
                   "\"lock\" are); rename it or remove it",
                   layer->getLayerName().c_str()));
    }
    for (const auto& group : level.map.getObjectGroups()) {
        if (group->getGroupName() == kObjectGroup) continue;
        level.warning(
            format("object group \"%s\" is not read by the game (only \"object\" is); rename it or "
                   "remove it",
                   group->getGroupName().c_str()));
    }
}

}  // namespace

void checkTiles(const LevelUnderCheck& level) {
    checkNames(level);
    for (const LayerRule& rule : kRules) checkLayerTiles(level, rule);
}

}  // namespace lint
