/*
 * Checks the reader for Tiled maps: tile data in each supported encoding, typed properties,
 * objects, tilesets and malformed input. The helpers at the top turn one list of tile ids into
 * bytes, compress them, encode them as base64 and wrap the result in a complete 3 × 2 map, so
 * tests differ only in the data element they pass in. The XML goes straight to createWithXML; only
 * the tests for external tilesets and missing files go through a path on disk. A map that cannot
 * be read comes back as null with one log line.
 */
#include <gtest/gtest.h>
#include <zlib.h>
#include <zstd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/io/file_utils.h"
#include "platform/io/tiled_map.h"
#include "support/test_support.h"

namespace qv {
namespace {

// A 3 × 2 map; the top row holds 1 2 3, the bottom row 0, a flipped 5, 6.
const std::vector<uint32_t> kGids = {1, 2, 3, 0, 5 | 0x80000000u, 6};

// Packs three bytes into 24 bits and writes them as four 6-bit characters. Missing bytes at the
// end count as zero and their characters become '=': {1} gives "AQ==", {1, 0, 0} gives "AQAA".
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                     (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += table[n >> 18 & 63];
        out += table[n >> 12 & 63];
        out += i + 1 < bytes.size() ? table[n >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return out;
}

// Tiled's binary layer data holds each id as four bytes, lowest first, so the flipped 5 becomes 05
// 00 00 80. Shifting gives this order whatever the byte order of the machine; the six ids make 24
// bytes.
std::vector<uint8_t> littleEndian(const std::vector<uint32_t>& gids) {
    std::vector<uint8_t> bytes;
    for (uint32_t g : gids) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(g >> (8 * i)));
    }
    return bytes;
}

std::vector<uint8_t> deflated(const std::vector<uint8_t>& in, bool gzip) {
    z_stream s{};
    // The window size also picks the wrapper: 15 writes a zlib header, and adding 16 to it makes
    // zlib write a gzip header instead.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 31 : 15, 8, Z_DEFAULT_STRATEGY);
    // Sized for the worst case, so a single deflate call with Z_FINISH can take all the input and
    // finish the stream.
    std::vector<uint8_t> out(deflateBound(&s, in.size()) + 32);
    // zlib declares its input pointer without const but does not write through it.
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // Read before deflateEnd, while the stream still holds its totals.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

std::vector<uint8_t> zstdCompressed(const std::vector<uint8_t>& in) {
    std::vector<uint8_t> out(ZSTD_compressBound(in.size()));
    // The buffer starts at the largest size the input could need and is then cut to the size
    // ZSTD_compress returns.
    out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
    return out;
}

// The map is 3 × 2 tiles of 64 units, 192 × 128 in all. It has one property of each type, one
// embedded tileset, a plain object and a tile object (the one with a gid). `dataElement` becomes
// the content of the layer, and `extra` goes in after the object group.
std::string mapWithData(const std::string& dataElement, const std::string& extra = "") {
    return R"(<?xml version="1.0"?>
<map version="1.10" orientation="orthogonal" width="3" height="2" tilewidth="64" tileheight="64" infinite="0">
 <properties>
  <property name="moves" type="int" value="25"/>
  <property name="ratio" type="float" value="0.25"/>
  <property name="hard" type="bool" value="true"/>
  <property name="title" value="Bay"/>
 </properties>
 <tileset firstgid="1" name="elements" tilewidth="64" tileheight="64" tilecount="60" columns="10">
  <image source="elements.png" width="640" height="384"/>
 </tileset>
 <layer id="1" name="elements" width="3" height="2">
  )" + dataElement +
           R"(
 </layer>
 <objectgroup id="2" name="object">
  <object id="1" x="64" y="0" width="64" height="64">
   <properties><property name="bomb_times" type="int" value="4"/></properties>
  </object>
  <object id="2" name="anchor" gid="7" x="0" y="128" width="64" height="64"/>
 </objectgroup>)" +
           extra + R"(
</map>)";
}

// Opens elements inside one another without closing any.
std::string nested(int depth) {
    std::string xml;
    for (int i = 0; i < depth; ++i) xml += "<map>";
    return xml;
}

using TiledMapTest = test::EngineTest;

// All six forms describe kGids and must read back as the same ids. 2147483653 in the csv is
// 0x80000005, the flipped 5; its top bit is a flag, not part of the id, so 5 is expected.
TEST_F(TiledMapTest, EveryEncodingReadsTheSameTiles) {
    std::vector<uint8_t> raw = littleEndian(kGids);
    std::string tiles;
    for (uint32_t g : kGids) tiles += "<tile gid=\"" + std::to_string(g) + "\"/>";
    const std::vector<std::pair<std::string, std::string>> encodings = {
        {"csv", "<data encoding=\"csv\">\n1,2,3,\n0,2147483653,6\n</data>"},
        {"base64", "<data encoding=\"base64\">\n   " + base64(raw) + "\n  </data>"},
        {"zlib",
         "<data encoding=\"base64\" compression=\"zlib\">" + base64(deflated(raw, false)) + "</data>"},
        {"gzip", "<data encoding=\"base64\" compression=\"gzip\">" + base64(deflated(raw, true)) + "</data>"},
        {"zstd", "<data encoding=\"base64\" compression=\"zstd\">" + base64(zstdCompressed(raw)) + "</data>"},
        {"xml", "<data>" + tiles + "</data>"},
    };
    for (const auto& [name, data] : encodings) {
        TiledMap* map = TiledMap::createWithXML(mapWithData(data), name, "map");
        // The name of the encoding is passed as the map's name, so it also appears in the reader's
        // log line; the newest line is shown when a map fails to load.
        ASSERT_NE(map, nullptr) << name << ": " << (logLines().empty() ? "" : logLines().back());
        TiledLayer* layer = map->getLayer("elements");
        ASSERT_NE(layer, nullptr) << name;
        std::vector<int> read;
        // Row 0 is the top row, matching the order of the data and not the upward y of the
        // objects.
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) read.push_back(layer->getTileGIDAt(x, y));
        }
        EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 0, 5, 6})) << name;
    }
}

TEST_F(TiledMapTest, SizesPropertiesAndTilesets) {
    TiledMap* map =
        TiledMap::createWithXML(mapWithData("<data encoding=\"csv\">1,2,3,0,5,6</data>"), "t", "map");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->getMapSize(), Size(3, 2));
    EXPECT_EQ(map->getTileSize(), Size(64, 64));
    // 3 × 64 by 2 × 64.
    EXPECT_EQ(map->getContentSize(), Size(192, 128));
    EXPECT_EQ(map->getProperty("moves"), Value(25));
    EXPECT_EQ(map->getProperty("ratio"), Value(0.25f));
    EXPECT_EQ(map->getProperty("hard"), Value(true));
    EXPECT_EQ(map->getProperty("title"), Value("Bay"));
    // A missing property is a null value and a missing layer a null pointer, so callers have to
    // check before using either.
    EXPECT_TRUE(map->getProperty("missing").isNull());
    ASSERT_EQ(map->getTilesets().size(), 1u);
    EXPECT_EQ(map->getTilesets()[0].firstGid, 1);
    EXPECT_EQ(map->getTilesets()[0].image, "elements.png");
    EXPECT_EQ(map->getLayer("glass"), nullptr);
    TiledLayer* layer = map->getLayer("elements");
    // Removing a tile sets its id to 0, the id for an empty cell. A position outside the layer
    // also reads as 0.
    layer->removeTileAt(1, 0);
    EXPECT_EQ(layer->getTileGIDAt(1, 0), 0);
    EXPECT_EQ(layer->getTileGIDAt(5, 5), 0);
}

// The file measures y downwards from the top, the game upwards from the bottom. For the plain
// object that gives 128 - 0 - 64 = 64, since its y in the file is its top edge. An object's custom
// properties land in the same map as its position.
TEST_F(TiledMapTest, ObjectsAreMeasuredFromTheBottomLeft) {
    TiledMap* map =
        TiledMap::createWithXML(mapWithData("<data encoding=\"csv\">1,2,3,0,5,6</data>"), "t", "map");
    ASSERT_NE(map, nullptr);
    TiledObjectGroup* group = map->getObjectGroup("object");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->getObjects().size(), 2u);
    // In the editor: x 64, y 0 (top), 64 high: the tile at column 1 of the top row, board row 1.
    const ValueMap& bomb = group->getObjects()[0].asMap();
    EXPECT_FLOAT_EQ(valueAt(bomb, "x").asFloat(), 64);
    EXPECT_FLOAT_EQ(valueAt(bomb, "y").asFloat(), 64);
    EXPECT_EQ(valueAt(bomb, "bomb_times"), Value(4));
    EXPECT_EQ(static_cast<int>(valueAt(bomb, "y").asFloat() / 64), 1);
    // A tile object's y is its bottom edge: 128 from the top is the map's bottom.
    ValueMap anchor = group->getObject("anchor");
    EXPECT_FLOAT_EQ(valueAt(anchor, "y").asFloat(), 0);
    EXPECT_EQ(valueAt(anchor, "gid"), Value(7));
}

// The map sits in res/map and names its tileset as ../tiles/elements.tsx, which is found only when
// resolved from the map's own folder. The first id, 61, comes from the map; the name and tile
// count come from the tileset file.
TEST_F(TiledMapTest, ExternalTilesetsResolveAgainstTheMapsFolder) {
    auto root = std::filesystem::path(dataDir()) / "assets";
    std::filesystem::create_directories(root / "res/map");
    std::filesystem::create_directories(root / "res/tiles");
    std::ofstream(root / "res/tiles/elements.tsx")
        << R"(<tileset name="ext" tilewidth="64" tileheight="64" tilecount="9" columns="3"><image source="e.png"/></tileset>)";
    std::string xml = mapWithData("<data encoding=\"csv\">1,2,3,0,5,6</data>");
    // Replacing zero characters inserts the external tileset in front of the embedded one, so it
    // is the first of two.
    xml.replace(xml.find("<tileset firstgid=\"1\""), 0,
                "<tileset firstgid=\"61\" source=\"../tiles/elements.tsx\"/>");
    std::ofstream(root / "res/map/ext.tmx") << xml;
    FileUtils::getInstance()->setResourceRoot(root.string());
    TiledMap* map = TiledMap::create("map/ext.tmx");
    ASSERT_NE(map, nullptr) << (logLines().empty() ? "" : logLines().back());
    ASSERT_EQ(map->getTilesets().size(), 2u);
    EXPECT_EQ(map->getTilesets()[0].name, "ext");
    EXPECT_EQ(map->getTilesets()[0].firstGid, 61);
    EXPECT_EQ(map->getTilesets()[0].tileCount, 9);
}

// Each case has to return null and add exactly one log line, which names the map and the problem.
// More lines would bury the cause; none would leave it unknown.
TEST_F(TiledMapTest, MalformedFilesGiveNullAndOneClearLine) {
    std::vector<uint8_t> raw = littleEndian(kGids);
    std::vector<uint8_t> bomb(1 << 20, 0);  // inflates far beyond the layer's 24 bytes
    // Among them: raw bytes labelled as zlib, a megabyte of zeros packed small to overrun the
    // layer, and an int property whose value ends in the letter O instead of a zero. Some cases
    // break the layer inside an otherwise good map, others are whole documents of their own.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {mapWithData("<data encoding=\"csv\">1,2,3,0,5</data>"), "holds 5 tiles, the layer needs 6"},
        {mapWithData("<data encoding=\"csv\">1,2,x,0,5,6</data>"), "not a tile id"},
        {mapWithData("<data encoding=\"base64\">AQAAAA!!</data>"), "bad base64"},
        {mapWithData("<data encoding=\"base64\" compression=\"zlib\">" + base64(raw) + "</data>"),
         "bad zlib data"},
        {mapWithData("<data encoding=\"base64\" compression=\"zlib\">" + base64(deflated(bomb, false)) +
                     "</data>"),
         "larger than the layer"},
        {mapWithData("<data encoding=\"base64\" compression=\"zstd\">" + base64(zstdCompressed(bomb)) +
                     "</data>"),
         "larger than the layer"},
        {mapWithData("<data encoding=\"base64\" compression=\"lzma\">" + base64(raw) + "</data>"),
         "unknown compression 'lzma'"},
        {mapWithData("<data encoding=\"hex\">00</data>"), "unknown encoding 'hex'"},
        {mapWithData("<data><tile gid=\"1\"/></data>"), "holds 1 tiles, the map needs 6"},
        {mapWithData("<data encoding=\"csv\"><chunk x=\"0\" y=\"0\"/></data>"), "infinite"},
        {"<map width=\"3\" tilewidth=\"64\" tileheight=\"64\"/>", "lacks a whole-number \"height\""},
        {"<map width=\"300\" height=\"2\" tilewidth=\"64\" tileheight=\"64\"/>", "is refused"},
        {"<map orientation=\"isometric\" width=\"3\" height=\"2\" tilewidth=\"64\" tileheight=\"64\"/>",
         "only orthogonal"},
        {"<map width=\"3\" height=\"2\" tilewidth=\"64\" tileheight=\"64\"><properties><property "
         "name=\"moves\" "
         "type=\"int\" value=\"2O\"/></properties></map>",
         "not a valid int"},
        {std::string(200, '<'), "not valid XML"},
        {nested(300), "not valid XML"},  // deeper than the XML reader allows
        {"<map width=\"3\" height=\"2\" tilewidth=\"64\" tileheight=\"64\"><tileset firstgid=\"1\" "
         "source=\"nowhere.tsx\"/></map>",
         "cannot be read"},
    };
    for (const auto& [xml, problem] : cases) {
        // The log grows over the whole loop, so each case is measured against the count just
        // before it.
        std::size_t before = logLines().size();
        EXPECT_EQ(TiledMap::createWithXML(xml, "map/bad.tmx", "map"), nullptr) << problem;
        ASSERT_EQ(logLines().size(), before + 1) << problem;
        EXPECT_NE(logLines().back().find("map/bad.tmx: "), std::string::npos) << logLines().back();
        EXPECT_NE(logLines().back().find(problem), std::string::npos) << logLines().back();
    }
    // A file that does not exist is reported the same way, with its path in front of the reason.
    EXPECT_EQ(TiledMap::create("map/none.tmx"), nullptr);
    EXPECT_TRUE(logged("map/none.tmx: the file cannot be read"));
}

}  // namespace
}  // namespace qv
