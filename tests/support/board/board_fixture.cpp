/*
 * Turns level pictures into TMX text and into boards that tests can run. Each token is parsed into
 * a cell, levelTmx spreads the cells over one gid array per layer, and the arrays are written as
 * CSV layers followed by an object group. BoardTest saves the text in its own levels directory,
 * which is searched before the game's content, and then has BoardLayer load the level by its
 * number. SetUp has to run first, because it creates that directory and the scene the boards are
 * added to.
 */
#include "board_fixture.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/io/file_utils.h"
#include "platform/io/tiled_map.h"
#include "platform/runtime/director.h"

namespace {

// Gids of the element tileset; colours in its order.
constexpr const char kColourLetters[] = "rogbyp";
// Each value is the gid of the red gem of its kind, and the colour's index in kColourLetters is
// added to it. Blue has index 3, so "b" is 41 + 3 = 44 and "b=" is 17 + 3 = 20.
constexpr int kPlainGid = 41, kRowGid = 17, kExplosiveGid = 23, kColumnGid = 35, kBombGid = 11;
// The index is the number of glass layers, and index 0 writes an empty tile. The gids do not rise
// with the layers: three layers are 8, not 11.
constexpr int kGlassGids[] = {0, 9, 10, 8};   // by layers, as the tileset draws them
constexpr int kLockGid = 1, kSquareGid = 60;  // the tileset's lock and board square

struct ParsedCell {
    bool square = true;
    // 0 means that no element tile is written at this position.
    int element = 0;
    int glass = 0;
    bool lock = false;
    // 0 means no countdown was given, and then no object is written for the bomb.
    int bombTimes = 0;
};

// Matches the whole token and returns 0 when it is not in the table, so no entry may have gid 0.
// "X" and "c" are short forms that share the gid of "X5" and "c1".
int simpleElement(const std::string& t) {
    static const std::map<std::string, int> kGids = {
        {"H", 2},   {"v", 3},   {"V", 4},   {"S", 47},  {"l", 53},  {"X", 48}, {"X5", 48}, {"X4", 49},
        {"X3", 50}, {"X2", 51}, {"X1", 52}, {"C2", 57}, {"C1", 58}, {"c", 59}, {"c1", 59}};
    auto it = kGids.find(t);
    return it == kGids.end() ? 0 : it->second;
}

// The element gid of a main token (without hole marker and suffixes), or 0 when it is not one.
int elementGid(const std::string& t, int& bombTimes) {
    // 0 stands for a square without an element. An unknown token gives -1 instead, which
    // parseToken turns into a test failure.
    if (t == ".") return 0;
    if (t.size() > 1 && t[0] == '$') return std::stoi(t.substr(1));
    if (int gid = simpleElement(t)) return gid;
    const char* letter = std::strchr(kColourLetters, t[0]);
    // For an empty token t[0] is the terminating zero, which strchr does find, so the check for
    // emptiness is what rejects it. A lone "~" ends up here once its suffix is gone.
    if (!letter || t.empty()) return -1;
    int colour = static_cast<int>(letter - kColourLetters);
    if (t.size() == 1) return kPlainGid + colour;
    if (t == std::string(1, t[0]) + "=") return kRowGid + colour;
    if (t == std::string(1, t[0]) + "|") return kColumnGid + colour;
    if (t == std::string(1, t[0]) + "*") return kExplosiveGid + colour;
    // The token has at least two characters here, so t[1] exists. "r@4" returns 11 and sets
    // bombTimes to 4, while "r@" returns 11 and leaves bombTimes alone.
    if (t[1] == '@') {
        if (t.size() > 2) bombTimes = std::stoi(t.substr(2));
        return kBombGid + colour;
    }
    return -1;
}

ParsedCell parseToken(std::string t) {
    ParsedCell cell;
    // Suffixes come off the end one at a time, in whatever order they stand: "r~%~" leaves "r"
    // with two layers of glass and a lock.
    while (!t.empty() && (t.back() == '~' || t.back() == '%')) {
        if (t.back() == '~') ++cell.glass;
        if (t.back() == '%') cell.lock = true;
        t.pop_back();
    }
    if (!t.empty() && t[0] == '#') {
        cell.square = false;
        t = t.substr(1);
        // A bare "#" stops here, since an empty rest would count as an unknown token. Glass or a
        // lock read before is kept.
        if (t.empty()) return cell;
    }
    cell.element = elementGid(t, cell.bombTimes);
    if (cell.element < 0 || cell.glass > 3) ADD_FAILURE() << "unknown board token \"" << t << "\"";
    // The failure above does not stop the test, so the -1 is raised to 0 to keep an invalid gid
    // out of the file.
    cell.element = std::max(cell.element, 0);
    return cell;
}

std::string csvLayer(int id, const char* name, int width, int height, const std::vector<int>& gids) {
    std::ostringstream out;
    out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << width << "\" height=\"" << height
        << "\">\n  <data encoding=\"csv\">\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Commas separate all the gids, also across line ends, and only the last gid of the
            // layer goes without one.
            out << gids[static_cast<std::size_t>(y) * width + x]
                << (y + 1 < height || x + 1 < width ? "," : "");
        }
        out << "\n";
    }
    out << "  </data>\n </layer>\n";
    return out.str();
}

std::string propertyXml(const std::string& name, const qv::Value& value) {
    std::ostringstream out;
    const char* type = value.type() == qv::Value::Type::Float ? "float" : "int";
    out << "<property name=\"" << name << "\" type=\"" << type << "\" value=\"" << value.asString() << "\"/>";
    return out.str();
}

}  // namespace

LevelObject LevelObject::at(int row, int col, qv::ValueMap properties) {
    return area(row, col, 1, 1, std::move(properties));
}

LevelObject LevelObject::area(int row, int col, int columns, int rows, qv::ValueMap properties) {
    return {row, col, columns, rows, std::move(properties)};
}

std::vector<std::string> pictureTokens(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    return tokens;
}

std::string levelTmx(const LevelPicture& picture) {
    int height = static_cast<int>(picture.rows.size());
    int width = height ? static_cast<int>(pictureTokens(picture.rows[0]).size()) : 0;
    std::size_t area = static_cast<std::size_t>(width) * height;
    std::vector<int> elements(area), squares(area), glass(area), locks(area);
    std::vector<LevelObject> objects = picture.objects;
    for (int y = 0; y < height; ++y) {
        std::vector<std::string> tokens = pictureTokens(picture.rows[y]);
        // The first row sets the width. A row of another length fails the test, but the file is
        // still built: surplus tokens are dropped, and missing positions keep gid 0 in all layers,
        // which makes them holes.
        if (static_cast<int>(tokens.size()) != width)
            ADD_FAILURE() << "picture row " << y << " is not " << width << " wide";
        for (int x = 0; x < width && x < static_cast<int>(tokens.size()); ++x) {
            ParsedCell cell = parseToken(tokens[x]);
            std::size_t i = static_cast<std::size_t>(y) * width + x;
            elements[i] = cell.element;
            squares[i] = cell.square ? kSquareGid : 0;
            glass[i] = kGlassGids[std::min(cell.glass, 3)];
            locks[i] = cell.lock ? kLockGid : 0;
            // Picture rows count from the top and object rows from the bottom, so the row is
            // flipped: in a picture of 3 rows, a bomb in the top row (y = 0) gets object row 2.
            if (cell.bombTimes)
                objects.push_back(LevelObject::at(height - 1 - y, x, {{"bomb_times", cell.bombTimes}}));
        }
    }
    std::map<std::string, int> properties = picture.properties;
    // try_emplace leaves a "row" set by the test untouched, so a level can state a number other
    // than the picture's height.
    properties.try_emplace("row", height);

    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
           "renderorder=\"right-down\" width=\""
        << width << "\" height=\"" << height
        << "\" tilewidth=\"64\" tileheight=\"64\" infinite=\"0\">\n <properties>\n";
    for (const auto& [name, value] : properties) out << "  " << propertyXml(name, value) << "\n";
    out << " </properties>\n"
        << " <tileset firstgid=\"1\" name=\"elements\" tilewidth=\"64\" tileheight=\"64\" tilecount=\"60\" "
           "columns=\"10\">\n"
        << "  <image source=\"elements.png\" width=\"640\" height=\"384\"/>\n </tileset>\n";
    if (picture.withBoardLayer) out << csvLayer(1, "bg", width, height, squares);
    out << csvLayer(2, "elements", width, height, elements);
    auto any = [](const std::vector<int>& gids) {
        return std::any_of(gids.begin(), gids.end(), [](int g) { return g; });
    };
    // Glass and lock layers are written only when some cell uses them, so a plain picture also
    // exercises a board without these layers.
    if (any(glass)) out << csvLayer(3, "glass", width, height, glass);
    if (any(locks)) out << csvLayer(4, "lock", width, height, locks);
    if (!objects.empty()) {
        out << " <objectgroup id=\"5\" name=\"object\">\n";
        int id = 1;
        // With a height of 5, an object at row 0 that is 2 rows high starts at y = (5 - 0 - 2) *
        // 64 = 192, its upper edge.
        for (const LevelObject& o : objects) {
            // Tiled measures objects from the top-left corner, y down.
            out << "  <object id=\"" << id++ << "\" x=\"" << o.col * 64 << "\" y=\""
                << (height - o.row - o.rows) * 64 << "\" width=\"" << o.columns * 64 << "\" height=\""
                << o.rows * 64 << "\">\n   <properties>\n";
            for (const auto& [name, value] : o.properties) out << "    " << propertyXml(name, value) << "\n";
            out << "   </properties>\n  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

void BoardTest::SetUp() {
    EngineTest::SetUp();
    levelsDir_ = dataDir() + "levels/";
    std::filesystem::create_directories(levelsDir_ + "map");
    qv::FileUtils::getInstance()->setSearchPaths({levelsDir_, "res", "game_ui"});
    scene_ = qv::Scene::create();
    qv::Director::getInstance()->runWithScene(scene_);
}

void BoardTest::writeLevelText(int level, const std::string& tmx) {
    writeContent("map/level" + std::to_string(level) + ".tmx", tmx);
}

void BoardTest::writeContent(const std::string& name, const std::string& text) {
    std::filesystem::path path = levelsDir_ + name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a board can read it.
    std::ofstream(path) << text;
}

void BoardTest::writeLevel(int level, const LevelPicture& picture) {
    writeLevelText(level, levelTmx(picture));
}

// The level has to be on disk before createLayer looks it up by number. A second board with the
// same number overwrites the first one's file.
BoardLayer* BoardTest::makeBoard(const LevelPicture& picture, int level) {
    writeLevel(level, picture);
    BoardLayer* board = BoardLayer::createLayer(level);
    if (board) scene_->addChild(board);
    return board;
}

qv::Vec2 BoardTest::canvasPoint(BoardLayer* board, int row, int col) const {
    // The conversion uses the map's position at the time of the call, so a point taken before the
    // map moves no longer fits afterwards.
    return board->tiledMap->convertToWorldSpace(BoardLayer::getGemPosition(row, col));
}
