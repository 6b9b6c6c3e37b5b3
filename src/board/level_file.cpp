/*
 * Turns a level number or file name into a tile map the board can be built from, and decodes that
 * map's ids and properties. A request goes from the file's text through a one-entry cache of
 * parsed descriptions to a new map, which findUnusable then examines; the first problem found is
 * logged and the map is refused. The cache is the one piece of state kept between calls, and a
 * mutex guards it. The decoding functions keep nothing and work on whatever id, object or map they
 * are given.
 */
#include "board/level_file.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/tiled_map.h"
#include "platform/io/tiled_map_description.h"

namespace level_file {
namespace {

constexpr int kDefaultVisibleRows = 9;

// Colours in the order the tileset lists them.
constexpr ELE_TYPE kTilesetColours[] = {ELE_RED, ELE_ORANGE, ELE_GREEN, ELE_BLUE, ELE_YELLOW, ELE_PINK};

// The id has to lie in first..first + 5, because the difference indexes the colour table
// unchecked. For example, id 25 with first 23 gives entry 2, green.
ElementTile gem(int gid, int first, GemCellModifier modifier) {
    return {ElementKind::Gem, kTilesetColours[gid - first], modifier};
}

// Far beyond any map, and well inside what a float holds exactly enough to place.
constexpr float kLargestCoordinate = 1 << 20;
constexpr const char* kObjectFields[] = {"x", "y", "width", "height"};

// Null when the map has no "object" group; otherwise the pointer refers into the group itself.
const qv::ValueVector* levelObjects(const qv::TiledMap& map) {
    qv::TiledObjectGroup* group = map.getObjectGroup("object");
    return group ? &group->getObjects() : nullptr;
}

// How the file wrote one number of an object, as read.
std::string objectField(const qv::TiledMap& map, int object, const std::string& field) {
    char text[64];
    // Dereferences the object list unchecked, so this may be called only for a problem found in an
    // existing object of the group.
    std::snprintf(text, sizeof text, "%g",
                  qv::valueAt((*levelObjects(map))[object].asMap(), field).asFloat());
    return text;
}

// A map without its window inside it, with an element off the board, or
// with an object out of all reach, cannot be built.
bool isUsable(const qv::TiledMap& map, const std::string& file) {
    std::vector<Unusable> problems = findUnusable(map);
    if (problems.empty()) return true;
    // One log line per refused file: object numbers come before elements over holes, in the order
    // findUnusable lists them.
    const Unusable& first = problems.front();
    if (first.kind == Unusable::Kind::WindowOutsideMap) {
        qv::log("level file %s: a map %d × %d cannot show %d rows", file.c_str(),
                static_cast<int>(map.getMapSize().width), static_cast<int>(map.getMapSize().height),
                readConfigMapItem(map).row);
    } else if (first.kind == Unusable::Kind::ObjectNumber) {
        qv::log("level file %s: object %d of the \"object\" layer has %s %s, not a number of the map",
                file.c_str(), first.object + 1, first.field.c_str(),
                objectField(map, first.object, first.field).c_str());
    } else {
        qv::log("level file %s: the element at row %d, column %d has no \"bg\" tile under it", file.c_str(),
                first.row, first.col);
    }
    return false;
}

}  // namespace

std::vector<Unusable> findUnusable(const qv::TiledMap& map) {
    int rows = static_cast<int>(map.getMapSize().height);
    int columns = static_cast<int>(map.getMapSize().width);
    int visibleRows = readConfigMapItem(map).row;
    // A window that does not fit is reported alone, without scanning objects or tiles. A map 12
    // rows high can show 9 rows but not 15. A "row" of 0 has already become 9 here, while a
    // negative one fails.
    if (columns < 1 || visibleRows < 1 || rows < visibleRows) return {{Unusable::Kind::WindowOutsideMap}};
    std::vector<Unusable> problems;
    if (const qv::ValueVector* objects = levelObjects(map)) {
        for (std::size_t i = 0; i < objects->size(); ++i) {
            for (const char* field : kObjectFields) {
                float v = qv::valueAt((*objects)[i].asMap(), field).asFloat();
                // The finite test is needed for NaN, which would slip through the size comparison
                // because every ordered comparison with it is false.
                if (!std::isfinite(v) || std::fabs(v) > kLargestCoordinate)
                    problems.push_back({Unusable::Kind::ObjectNumber, -1, -1, static_cast<int>(i), field});
            }
        }
    }
    qv::TiledLayer* elements = map.getLayer("elements");
    qv::TiledLayer* squares = map.getLayer("bg");
    // Without both layers there is nothing to compare, so the object problems found so far are the
    // whole answer.
    if (!elements || !squares) return problems;
    for (int x = 0; x < columns; ++x) {
        for (int tileY = 0; tileY < rows; ++tileY) {
            if (decodeElementGid(elements->getTileGIDAt(x, tileY)).kind == ElementKind::None) continue;
            if (squares->getTileGIDAt(x, tileY) != 0) continue;
            // Tile rows count down from the top and board rows up from the bottom: in a map 12
            // rows high, tile row 0 is board row 11.
            problems.push_back({Unusable::Kind::ElementOverHole, rows - 1 - tileY, x});
        }
    }
    return problems;
}

// The id ranges do not overlap, so the order of the tests does not matter. Stones count down as
// ids go up: 48 takes 5 hits and 52 takes 1. An id not listed, including 0 for an empty tile,
// gives kind None.
ElementTile decodeElementGid(int gid) {
    if (gid == 2) return {ElementKind::ColourBomb, ELE_NONE, MODIFIER_HYPERCUBE};
    if (gid == 3) return {ElementKind::Virus};
    if (gid == 4) return {ElementKind::VirusMaker};
    if (gid >= 11 && gid <= 16) return {ElementKind::CountdownBomb, kTilesetColours[gid - 11]};
    if (gid >= 17 && gid <= 22) return gem(gid, 17, MODIFIER_ROW_REMOVE);
    if (gid >= 23 && gid <= 28) return gem(gid, 23, MODIFIER_EXPLOSIVE);
    if (gid >= 35 && gid <= 40) return gem(gid, 35, MODIFIER_COLUMN_REMOVE);
    if (gid >= 41 && gid <= 46) return gem(gid, 41, MODIFIER_NONE);
    if (gid == 47) return {ElementKind::Star};
    if (gid >= 48 && gid <= 52) return {ElementKind::Stone, ELE_NONE, MODIFIER_NONE, 52 - gid + 1};
    if (gid == 53) return {ElementKind::Leaf};
    if (gid == 57) return {ElementKind::Cloud, ELE_NONE, MODIFIER_NONE, 2, true};
    if (gid == 58) return {ElementKind::Cloud, ELE_NONE, MODIFIER_NONE, 1, true};
    if (gid == 59) return {ElementKind::Cloud, ELE_NONE, MODIFIER_NONE, 1, false};
    return {};
}

// Callers must skip empty tiles first, since id 0 would count as three layers here.
int glassLayersForGid(int gid) {
    if (gid == 9) return 1;
    if (gid == 10) return 2;
    return 3;
}

// Relies on the colour goals being numbered in the same order as kTilesetColours; the range test
// keeps the index inside the table.
ELE_TYPE goalColour(COL_ITEMS_TYPE kind) {
    if (kind < COL_ITEMS_RED || kind > COL_ITEMS_PINK) return ELE_NONE;
    return kTilesetColours[kind - COL_ITEMS_RED];
}

// An object at x 70, y 130 lands in column 1, row 2. The range test is written as a negated
// "within" so that NaN fails it too, and it must come before the casts, because converting a float
// that does not fit an int is undefined.
BoardPosition objectPosition(const qv::ValueMap& object) {
    constexpr float kTile = 64;
    float x = qv::valueAt(object, "x").asFloat(), y = qv::valueAt(object, "y").asFloat();
    // Out of all reach: off the board (a map with such an object is refused anyway).
    if (!(std::fabs(x) <= kLargestCoordinate && std::fabs(y) <= kLargestCoordinate)) return {-1, -1};
    return {static_cast<int>(std::trunc(y / kTile)), static_cast<int>(std::trunc(x / kTile))};
}

// createTiledMap compares the name read with this result to notice the fallback, so both sides
// must get their names from here.
std::string contentName(int level) {
    char name[32];
    std::snprintf(name, sizeof name, "map/level%d.tmx", level);
    return name;
}

namespace {

// A level is read for every round of it (the simulator plays thousands of
// one level in a row), but parsed again only when it is another file or its
// text changed since the last time. Only the last one is kept: the game
// opens one level at a time.
qv::TiledMap* readMap(const std::string& file) {
    struct Parsed {
        std::string file, text;
        qv::TiledMapDescription description;
    };
    static std::mutex mutex;
    static std::optional<Parsed> last;
    std::optional<std::string> text = qv::FileUtils::getInstance()->getStringFromFile(file);
    // The map reader explains what is wrong with a file it cannot use.
    if (!text) return qv::TiledMap::create(file);
    // Held until the map is made, because the description is still read from the shared entry on
    // the last line.
    std::lock_guard lock(mutex);
    if (!last || last->file != file || last->text != *text) {
        // Dropped before parsing, so a failed parse leaves no entry and the next call starts
        // afresh.
        last.reset();
        // The parser also gets the file's folder, so equal text under another name is not taken as
        // the same map.
        auto parsed = qv::parseTiledMap(*text, std::filesystem::path(file).parent_path().string());
        if (!std::holds_alternative<qv::TiledMapDescription>(parsed)) return qv::TiledMap::create(file);
        last = Parsed{file, std::move(*text), std::get<qv::TiledMapDescription>(std::move(parsed))};
    }
    return qv::createAutoreleased<qv::TiledMap>(last->description);
}

}  // namespace

// The null test must come first, since the check dereferences the map.
qv::TiledMap* loadMap(const std::string& file) {
    qv::TiledMap* map = readMap(file);
    if (!map || !isUsable(*map, file)) return nullptr;
    return map;
}

qv::TiledMap* loadLevel(int level, std::string* fileRead) {
    std::string file = contentName(level);
    qv::TiledMap* map = loadMap(file);
    // Level 1 has no fallback of its own; this test keeps it from being tried twice.
    if (!map && level != 1) {
        qv::log("level %d cannot be used; playing level 1 instead", level);
        file = contentName(1);
        map = loadMap(file);
    }
    // On failure the caller's string is left as it was.
    if (map && fileRead) *fileRead = file;
    return map;
}

// A missing property and a written 0 look the same to callers, which is why 0 means "not set" for
// "row" and the goals.
int intProperty(const qv::TiledMap& map, const std::string& name) {
    return map.getProperty(name).asInt();
}

// Apart from a "row" of 0, the numbers are passed on as written. Limits are applied by the users:
// findUnusable refuses a bad window, and setConfigMapValue corrects moves and colours.
ConfigMapItem readConfigMapItem(const qv::TiledMap& map) {
    ConfigMapItem item;
    item.moves = intProperty(map, "moves");
    item.moveType = intProperty(map, "move_type");
    item.scoreOne = intProperty(map, "score_one");
    item.scoreTwo = intProperty(map, "score_two");
    item.scoreThree = intProperty(map, "score_three");
    item.scoreMax = intProperty(map, "score_max");
    item.row = intProperty(map, "row");
    if (item.row == 0) item.row = kDefaultVisibleRows;
    item.colorNum = intProperty(map, "color_num");
    item.stars = intProperty(map, "stars");
    return item;
}

std::vector<CollectItem> readCollectItems(const qv::TiledMap& map) {
    std::vector<CollectItem> goals;
    for (int kind = COL_ITEMS_STAR; kind <= COL_ITEMS_PINK; ++kind) {
        // The property name carries the goal's number: "num5" set to 20 becomes a goal of 20 for
        // kind 5. Missing, zero and negative counts give no goal.
        int count = intProperty(map, "num" + std::to_string(kind));
        if (count > 0) goals.push_back({static_cast<COL_ITEMS_TYPE>(kind), count});
    }
    return goals;
}

}  // namespace level_file
