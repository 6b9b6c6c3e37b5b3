// Reading TMX text into a map description. The first problem ends the read
// and is handed back as the reason.
#include <tinyxml2.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/io/file_utils.h"
#include "platform/io/tile_data.h"
#include "platform/io/tiled_map_description.h"

namespace qv {
namespace {

// With this limit a layer has at most 256 * 256 = 65536 tiles, or 262144 bytes once decoded, which
// bounds the memory a file can ask for.
constexpr int kMaxTiles = 256;               // per side; larger maps are refused
// With these bits cleared an id fits in 28 bits, so the cast to int cannot turn negative:
// 0x80000005 becomes 5.
constexpr uint32_t kFlipBits = 0xF0000000u;  // flips and hexagonal rotation live in the top four bits

// Thrown by Reader::fail and turned into a returned message by parseTiledMap, so it does not reach
// callers of that function.
struct ReadError {
    std::string what;
};

// Reads one map. read() stores the map's sizes first, because tilesets, layers and object groups
// are checked against them or fall back to them. Any helper may end the read through fail(), which
// throws, so none of them returns a half-made result.
class Reader {
public:
    explicit Reader(std::string baseDirectory) : baseDirectory_(std::move(baseDirectory)) {}

    TiledMapDescription read(const std::string& xml);

private:
    // Since this does not return, code after a failed check may use the pointer or value that was
    // checked.
    [[noreturn]] void fail(const std::string& what) { throw ReadError{what}; }

    int requiredInt(const tinyxml2::XMLElement* e, const char* name) {
        int v = 0;
        // Catches both a missing attribute and one that is not a number, with the same message.
        if (e->QueryIntAttribute(name, &v) != tinyxml2::XML_SUCCESS) {
            fail(std::string("<") + e->Name() + "> lacks a whole-number \"" + name + "\"");
        }
        return v;
    }
    // The fallback is for a missing attribute only; one that is present but malformed still fails
    // the read.
    int optionalInt(const tinyxml2::XMLElement* e, const char* name, int fallback) {
        if (!e->Attribute(name)) return fallback;
        return requiredInt(e, name);
    }
    float optionalFloat(const tinyxml2::XMLElement* e, const char* name) {
        if (!e->Attribute(name)) return 0;
        float v = 0;
        if (e->QueryFloatAttribute(name, &v) != tinyxml2::XML_SUCCESS) {
            fail(std::string("<") + e->Name() + "> has a bad \"" + name + "\"");
        }
        return v;
    }

    ValueMap properties(const tinyxml2::XMLElement* owner);
    Value typedProperty(const tinyxml2::XMLElement* property);
    TiledTileset tileset(const tinyxml2::XMLElement* e, int depth);
    TiledLayerDescription layer(const tinyxml2::XMLElement* e);
    TiledObjectGroupDescription objectGroup(const tinyxml2::XMLElement* e);
    void collect(const tinyxml2::XMLElement* parent, TiledMapDescription& map);

    std::string baseDirectory_;
    // The map's size in tiles and its tile size in pixels, zero until read() has filled them in.
    int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
};

// The property must have a name, which properties() checks before calling; the error text is built
// from it without another test.
Value Reader::typedProperty(const tinyxml2::XMLElement* p) {
    const char* name = p->Attribute("name");
    const char* type = p->Attribute("type");
    const char* value = p->Attribute("value");
    // The value may stand in the element's text in place of the attribute, as the editor does for
    // strings of several lines.
    std::string text = value ? value : (p->GetText() ? p->GetText() : "");
    std::string kind = type ? type : "string";
    // Calling this ends the read, because fail() throws; the code after a bad() call runs only for
    // valid values.
    auto bad = [&] { fail(std::string("property \"") + name + "\" is not a valid " + kind); };
    if (kind == "int" || kind == "object") {
        int v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // Refuses a number that does not fit an int as well as leftover text, such as "12px".
        if (ec != std::errc() || end != text.data() + text.size()) bad();
        return v;
    }
    if (kind == "float") {
        char* end = nullptr;
        float v = std::strtof(text.c_str(), &end);
        // The empty test is needed: strtof on "" leaves `end` at the terminator, which would
        // otherwise look like a fully read number.
        if (text.empty() || *end != '\0') bad();
        return v;
    }
    if (kind == "bool") {
        if (text == "true") return true;
        if (text == "false") return false;
        bad();
    }
    return text;  // string, color, file, class and anything newer
}

ValueMap Reader::properties(const tinyxml2::XMLElement* owner) {
    ValueMap map;
    // Looks at direct children only, so a map or group does not pick up the properties of the
    // elements inside it. An absent list gives an empty map.
    const tinyxml2::XMLElement* list = owner->FirstChildElement("properties");
    if (!list) return map;
    for (auto* p = list->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        if (!p->Attribute("name")) fail("a property has no name");
        // When a name is repeated the last value wins.
        map[p->Attribute("name")] = typedProperty(p);
    }
    return map;
}

TiledTileset Reader::tileset(const tinyxml2::XMLElement* e, int depth) {
    TiledTileset set;
    // Comes from the map in both cases, since it says where the set's ids begin within this map.
    set.firstGid = requiredInt(e, "firstgid");
    if (const char* source = e->Attribute("source")) {
        if (depth > 0) fail("an external tileset refers to another");
        // Resolves the ".." steps by text alone: "maps" with "../tiles/a.tsx" gives "tiles/a.tsx",
        // a content name for FileUtils.
        std::string name = (std::filesystem::path(baseDirectory_) / source).lexically_normal().string();
        auto text = FileUtils::getInstance()->getStringFromFile(name);
        if (!text) fail("external tileset '" + name + "' cannot be read");
        // The document owns its elements and their strings, so everything wanted from it is copied
        // into `set` before it goes out of scope.
        tinyxml2::XMLDocument doc;
        if (doc.Parse(text->c_str(), text->size()) != tinyxml2::XML_SUCCESS) {
            fail("external tileset '" + name + "' is not valid XML: " + doc.ErrorStr());
        }
        const tinyxml2::XMLElement* root = doc.FirstChildElement("tileset");
        if (!root) fail("external tileset '" + name + "' has no <tileset>");
        int firstGid = set.firstGid;
        // The external file has no firstgid of its own; read it as if embedded.
        set.name = root->Attribute("name") ? root->Attribute("name") : "";
        set.tileCount = optionalInt(root, "tilecount", 0);
        set.columns = optionalInt(root, "columns", 0);
        // A set that gives no tile size takes the map's, which read() has already stored.
        set.tileSize = Size(static_cast<float>(optionalInt(root, "tilewidth", tileWidth_)),
                            static_cast<float>(optionalInt(root, "tileheight", tileHeight_)));
        if (auto* image = root->FirstChildElement("image"); image && image->Attribute("source")) {
            set.image = image->Attribute("source");
        }
        set.properties = properties(root);
        set.firstGid = firstGid;
        return set;
    }
    set.name = e->Attribute("name") ? e->Attribute("name") : "";
    set.tileCount = optionalInt(e, "tilecount", 0);
    set.columns = optionalInt(e, "columns", 0);
    set.tileSize = Size(static_cast<float>(optionalInt(e, "tilewidth", tileWidth_)),
                        static_cast<float>(optionalInt(e, "tileheight", tileHeight_)));
    if (auto* image = e->FirstChildElement("image"); image && image->Attribute("source")) {
        set.image = image->Attribute("source");
    }
    set.properties = properties(e);
    return set;
}

TiledLayerDescription Reader::layer(const tinyxml2::XMLElement* e) {
    std::string name = e->Attribute("name") ? e->Attribute("name") : "";
    int w = optionalInt(e, "width", width_);
    int h = optionalInt(e, "height", height_);
    // From here w and h are the map's own sizes, already checked to be 1 to 256, so the product
    // below is small and positive.
    if (w != width_ || h != height_) fail("layer '" + name + "' is not the size of the map");
    std::size_t count = static_cast<std::size_t>(w) * h;
    const tinyxml2::XMLElement* data = e->FirstChildElement("data");
    if (!data) fail("layer '" + name + "' has no <data>");
    if (data->FirstChildElement("chunk"))
        fail("layer '" + name + "' is infinite (chunked); only fixed-size maps are read");
    const char* encoding = data->Attribute("encoding");
    const char* compression = data->Attribute("compression");
    std::vector<uint32_t> raw;
    // Without an encoding, each tile is a <tile> element of its own.
    if (!encoding) {
        if (compression) fail("layer '" + name + "' is compressed without an encoding");
        for (auto* tile = data->FirstChildElement("tile"); tile; tile = tile->NextSiblingElement("tile")) {
            // A <tile> without a gid is an empty cell and stays 0.
            unsigned gid = 0;
            if (tile->Attribute("gid") &&
                tile->QueryUnsignedAttribute("gid", &gid) != tinyxml2::XML_SUCCESS) {
                fail("layer '" + name + "' has a <tile> with a bad gid");
            }
            raw.push_back(gid);
            // One tile too many settles the matter, so the rest is not read; the message then
            // gives count + 1, not the full number.
            if (raw.size() > count) break;
        }
        if (raw.size() != count) {
            fail("layer '" + name + "' holds " + std::to_string(raw.size()) + " tiles, the map needs " +
                 std::to_string(count));
        }
    } else {
        // GetText gives null for an empty element; the empty string then fails in the decoder with
        // a tile count message.
        std::string text = data->GetText() ? data->GetText() : "";
        tiles::Decoded decoded;
        if (std::strcmp(encoding, "csv") == 0) {
            if (compression) fail("layer '" + name + "' is csv with a compression");
            decoded = tiles::decodeCsv(text, count);
        } else if (std::strcmp(encoding, "base64") == 0) {
            decoded = tiles::decodeBase64(text, compression ? compression : "", count);
        } else {
            fail("layer '" + name + "' has the unknown encoding '" + encoding + "'");
        }
        if (auto* error = std::get_if<std::string>(&decoded)) fail("layer '" + name + "': " + *error);
        // Reached only when decoding succeeded, so `raw` holds exactly `count` ids, as the loop
        // below expects.
        raw = std::move(std::get<std::vector<uint32_t>>(decoded));
    }
    std::vector<int> gids(count);
    for (std::size_t i = 0; i < count; ++i) gids[i] = static_cast<int>(raw[i] & ~kFlipBits);
    return TiledLayerDescription{name, w, h, std::move(gids), properties(e)};
}

// Turns each object into a value map, moving its y from the editor's top-down axis to the
// bottom-up one. It needs the map height and tile height, so read() must have stored them.
TiledObjectGroupDescription Reader::objectGroup(const tinyxml2::XMLElement* e) {
    std::string name = e->Attribute("name") ? e->Attribute("name") : "";
    float mapHeight = static_cast<float>(height_) * static_cast<float>(tileHeight_);
    ValueVector objects;
    for (auto* o = e->FirstChildElement("object"); o; o = o->NextSiblingElement("object")) {
        // The object's own properties go in first, so that the attributes set below win over a
        // property that is also called "x" or "width".
        ValueMap object = properties(o);
        float x = optionalFloat(o, "x"), y = optionalFloat(o, "y");
        float w = optionalFloat(o, "width"), h = optionalFloat(o, "height");
        // The editor measures y down from the top; a tile object's y is its bottom edge.
        bool tileObject = o->Attribute("gid") != nullptr;
        object["x"] = x;
        // With a map 320 high, a rectangle at y 64 and 32 high gets 320 - 64 - 32 = 224. A tile
        // object over the same area has y 96, its bottom edge, and gets 320 - 96 = 224 as well.
        object["y"] = tileObject ? mapHeight - y : mapHeight - y - h;
        object["width"] = w;
        object["height"] = h;
        if (const char* n = o->Attribute("name")) object["name"] = std::string(n);
        if (const char* t = o->Attribute("type")) object["type"] = std::string(t);
        // Stored under the same key as "type" and written after it, so "class" wins when an object
        // has both.
        if (const char* c = o->Attribute("class")) object["type"] = std::string(c);
        if (o->Attribute("id")) object["id"] = requiredInt(o, "id");
        if (tileObject) {
            unsigned gid = 0;
            if (o->QueryUnsignedAttribute("gid", &gid) != tinyxml2::XML_SUCCESS)
                fail("an object has a bad gid");
            // The flip bits are dropped as they are for layers, so ids from both can be compared
            // directly.
            object["gid"] = static_cast<int>(gid & ~kFlipBits);
        }
        objects.emplace_back(std::move(object));
    }
    return TiledObjectGroupDescription{name, std::move(objects), properties(e)};
}

// Walks the children in file order and goes into folders, so their layers and groups end up in the
// same flat lists; a folder's own name and properties are not kept. Other tags are passed over
// here, as read() takes the tilesets and the map's properties itself.
void Reader::collect(const tinyxml2::XMLElement* parent, TiledMapDescription& map) {
    for (auto* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
        std::string tag = e->Name();
        if (tag == "layer") {
            map.layers.push_back(layer(e));
        } else if (tag == "objectgroup") {
            map.groups.push_back(objectGroup(e));
        } else if (tag == "group") {
            collect(e, map);  // layer folders of the editor
        }
    }
}

TiledMapDescription Reader::read(const std::string& xml) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS)
        fail(std::string("not valid XML: ") + doc.ErrorStr());
    const tinyxml2::XMLElement* map = doc.FirstChildElement("map");
    if (!map) fail("no <map> element");
    // A map without this attribute is taken as orthogonal.
    if (const char* orientation = map->Attribute("orientation");
        orientation && std::strcmp(orientation, "orthogonal")) {
        fail(std::string("orientation '") + orientation + "' is not supported; only orthogonal maps are");
    }
    if (map->IntAttribute("infinite", 0) != 0) fail("the map is infinite; only fixed-size maps are read");
    width_ = requiredInt(map, "width");
    height_ = requiredInt(map, "height");
    tileWidth_ = requiredInt(map, "tilewidth");
    tileHeight_ = requiredInt(map, "tileheight");
    // Must come before any layer is read, since layer() sizes its vectors from these numbers.
    if (width_ <= 0 || height_ <= 0 || width_ > kMaxTiles || height_ > kMaxTiles) {
        fail("a map of " + std::to_string(width_) + " x " + std::to_string(height_) +
             " tiles is refused (1 to " + std::to_string(kMaxTiles) + " per side)");
    }
    // At both limits a side is 256 * 4096 = 1048576 pixels, which a float still holds exactly, so
    // sizes and y conversions do not lose whole pixels.
    if (tileWidth_ <= 0 || tileHeight_ <= 0 || tileWidth_ > 4096 || tileHeight_ > 4096) fail("bad tile size");

    TiledMapDescription result;
    result.mapSize = Size(static_cast<float>(width_), static_cast<float>(height_));
    result.tileSize = Size(static_cast<float>(tileWidth_), static_cast<float>(tileHeight_));
    for (auto* t = map->FirstChildElement("tileset"); t; t = t->NextSiblingElement("tileset")) {
        result.tilesets.push_back(tileset(t, 0));
    }
    // Runs after the sizes are stored and checked; layer() and objectGroup() depend on them.
    collect(map, result);
    result.properties = properties(map);
    return result;
}

}  // namespace

std::variant<TiledMapDescription, std::string> parseTiledMap(const std::string& xml,
                                                             const std::string& baseDirectory) {
    // A new Reader for each call means no sizes carry over from an earlier map. Only ReadError
    // becomes a message; other exceptions, such as running out of memory, pass through to the
    // caller.
    try {
        return Reader(baseDirectory).read(xml);
    } catch (const ReadError& error) {
        return error.what;
    }
}

}  // namespace qv
