// Building the board from its level file: the map node, the level's numbers
// and goals, then the layers and objects in the order the later steps rely
// on (elements, board squares and holes, glass, objects, the fill, locks).

#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/level_file.h"
#include "board/rules/grid.h"
#include "platform/base/log.h"
#include "platform/io/tiled_map.h"
#include "platform/scene/sprite.h"

namespace {

// setColorItems draws from six colours until it holds colorCount different ones, so a larger count
// would keep it looping forever.
constexpr int kMaxColours = 6;

// Calls fn(x, tileY, gid) for every tile of a layer, column by column, each from the top.
template <class Fn>
void forEachTile(qv::TiledMap* map, const char* layerName, Fn fn) {
    qv::TiledLayer* layer = map->getLayer(layerName);
    if (!layer) return;
    int width = static_cast<int>(map->getMapSize().width);
    int height = static_cast<int>(map->getMapSize().height);
    for (int x = 0; x < width; ++x) {
        // The id is read before fn runs, so fn may remove the tile it was called for.
        for (int tileY = 0; tileY < height; ++tileY) fn(layer, x, tileY, layer->getTileGIDAt(x, tileY));
    }
}

}  // namespace

// An empty levelFile means loading by number, with the fallback to level 1, and loadLevel then
// fills in the name. A levelFile already set is loaded as it is, with no fallback. If no map can
// be used, the function returns before touching the grid.
void BoardLayer::createTiledMap(int wantedLevel) {
    board_art::PicturesLookedUpOnce lookedUpOnce;
    bool byNumber = levelFile.empty();
    qv::TiledMap* map =
        byNumber ? level_file::loadLevel(wantedLevel, &levelFile) : level_file::loadMap(levelFile);
    if (!map) return;
    // The level-1 fallback plays level 1: its number is the one the round shows and saves.
    if (byNumber && levelFile != level_file::contentName(wantedLevel)) level = 1;
    tiledMap = map;
    map->setAnchorPoint(qv::Vec2(0.5f, 0));
    map->setPosition(winSize.width / 2, kMapDesignY);
    addChild(map, 0, kMapTag);
    // Must run before the window is worked out, which needs configMapItem.row.
    setConfigMapValue(map);
    rows = static_cast<int>(map->getMapSize().height);
    columns = static_cast<int>(map->getMapSize().width);
    // The window is the top part of the board, with the upper bound excluded: 12 rows with 9
    // visible give rows 3 to 11.
    showBottomRow = rows - configMapItem.row;
    showTopRow = rows;
    *grid_ = board::Grid(rows, columns);
    // Set after the assignment above, which replaces the whole grid, its window bounds included.
    grid_->showBottomRow = showBottomRow;
    grid_->showTopRow = showTopRow;
    // Both lists run parallel to the grid's pieces and must have their size before any layer is
    // read.
    cells.assign(grid_->pieces.size(), nullptr);
    glassCells.assign(cells.size(), nullptr);
    createSpecilGemCell(map);
    drawAround();
}

void BoardLayer::setConfigMapValue(qv::TiledMap* map) {
    configMapItem = level_file::readConfigMapItem(*map);
    movesLeft = configMapItem.moves;
    // A negative count plays as none (the first move ends the round); counting down from it could overflow.
    if (movesLeft < 0) {
        qv::log("level %d: \"moves\" %d is negative; the level has no moves", level, movesLeft);
        movesLeft = 0;
    }
    // With no "color_num", colorCount keeps the value it already had, which still goes through the
    // range check below.
    if (configMapItem.colorNum != 0) colorCount = configMapItem.colorNum;
    // Only six colours exist; asking for more (or fewer than one) could never be satisfied.
    if (colorCount < 1 || colorCount > kMaxColours) {
        int usable = colorCount < 1 ? kDefaultColorCount : kMaxColours;
        qv::log("level %d: \"color_num\" %d is not a usable number of colours; using %d", level,
                configMapItem.colorNum, usable);
        colorCount = usable;
    }
    collectItems = level_file::readCollectItems(*map);
}

// The order matters. Elements and holes fill presetIndexes, which resetBoard uses to skip their
// squares. Objects set times on countdown bombs, so the elements must exist by then. setColorItems
// only tops up the colours the elements brought in, and must finish before the fill draws from
// them. Locks come last because they are set on pieces the fill creates.
void BoardLayer::createSpecilGemCell(qv::TiledMap* map) {
    readElementsLayer(map);
    readBoardLayer(map);
    readGlassLayer(map);
    readObjects(map);
    setColorItems();
    resetBoard();
    readLockLayer(map);
    showGrid();
}

void BoardLayer::readElementsLayer(qv::TiledMap* map) {
    forEachTile(map, "elements", [&](qv::TiledLayer* layer, int x, int tileY, int gid) {
        if (gid == 0) return;
        layer->removeTileAt(x, tileY);
        int row = rows - 1 - tileY;
        GemCellEx* cell = createElementOnElementsLayer(row, x, gid);
        // The square is then not listed as preset, so the fill treats it like any other.
        if (!cell) return;
        presetIndexes.push_back(index(row, x));
        // Colours already on the board enter the list first: with a colour count of 5 and three
        // colours placed, two more are drawn. Values outside the six colours are ignored.
        addColorToVector(cell->eleType);
    });
}

void BoardLayer::readBoardLayer(qv::TiledMap* map) {
    forEachTile(map, "bg", [&](qv::TiledLayer* layer, int x, int tileY, int gid) {
        int row = rows - 1 - tileY;
        if (gid == 0) {
            createSpecilBlock(row, x, SPE_GAP);
            // A hole counts as preset too; otherwise the fill would put a gem in it.
            presetIndexes.push_back(index(row, x));
            return;
        }
        layer->removeTileAt(x, tileY);
        // Neighbouring squares alternate between two pictures: tile (0, 0) gets tile.png, and (1,
        // 0) and (0, 1) get tile1.png.
        const char* picture = (x + tileY) % 2 == 0 ? "map/elements/tile.png" : "map/elements/tile1.png";
        qv::SpriteFrame* frame = board_art::pictureFrame(picture);
        qv::Sprite* square = frame ? qv::Sprite::createWithSpriteFrame(frame) : qv::Sprite::create();
        square->setPosition(getGemPosition(row, x));
        tiledMap->addChild(square, kBoardSquareZOrder);
    });
}

void BoardLayer::readGlassLayer(qv::TiledMap* map) {
    forEachTile(map, "glass", [&](qv::TiledLayer* layer, int x, int tileY, int gid) {
        // Needed because glassLayersForGid would turn an empty tile into three layers.
        if (gid == 0) return;
        layer->removeTileAt(x, tileY);
        placeGlass(rows - 1 - tileY, x, level_file::glassLayersForGid(gid));
    });
}

void BoardLayer::readObjects(qv::TiledMap* map) {
    qv::TiledObjectGroup* group = map->getObjectGroup("object");
    if (!group) return;
    // The three uses are tested independently, so one object can set a bomb's time, mark a star
    // exit and place an animal.
    for (const qv::Value& value : group->getObjects()) {
        const qv::ValueMap& object = value.asMap();
        auto [row, col] = level_file::objectPosition(object);
        int bombTimes = qv::valueAt(object, "bomb_times").asInt();
        board::Piece* piece = grid_->onBoard(row, col);
        // Without a positive "bomb_times", or without a countdown bomb at that position, the
        // piece's time stays unchanged.
        if (bombTimes > 0 && piece && piece->role == ELE_BOMB) piece->bombTime = bombTimes;
        if (qv::valueAt(object, "collect_star").asInt() == 1) addStarExit(row, col);
        int anima = qv::valueAt(object, "anima").asInt();
        if (anima == 1 || anima == 2) addSeaAnimal(object);
    }
}

void BoardLayer::addStarExit(int row, int col) {
    if (!cellInBoard(row, col)) {
        qv::log("level %d: a star exit at row %d, column %d lies off the board; ignored", level, row, col);
        return;
    }
    if (qv::Node* arrow = board_art::loadLayout("jiantou.csb", true)) {
        arrow->setScale(0.3f);
        // The arrow sits at the middle of the column, on the lower edge of the row: row 3, column
        // 4 is 4.5 cells across and 3 cells up.
        arrow->setPosition(col * kCellSize + kCellSize / 2, row * kCellSize);
        tiledMap->addChild(arrow, kStarExitZOrder);
    }
    // Recorded even when the arrow's layout fails to load, so the exit does not depend on its
    // picture.
    starExitIndexes.push_back(index(row, col));
}

void BoardLayer::addSeaAnimal(const qv::ValueMap& object) {
    float width = qv::valueAt(object, "width").asFloat();
    float height = qv::valueAt(object, "height").asFloat();
    qv::SpriteFrame* frame = board_art::elementFrame("sea_animal.png");
    qv::Sprite* animal = frame ? qv::Sprite::createWithSpriteFrame(frame) : qv::Sprite::create();
    qv::Size size = animal->getContentSize();
    // An object of 128 × 192 with a picture of 64 × 96 is scaled by 2 both ways. A sprite without
    // a picture can have size 0, so it gets the object's size directly instead of a division by
    // zero.
    if (size.width > 0 && size.height > 0) {
        animal->setScale(width / size.width, height / size.height);
    } else {
        animal->setContentSize(qv::Size(width, height));
    }
    // With the anchor at the lower left corner, the object's x and y place that corner, not the
    // middle.
    animal->setAnchorPoint(qv::Vec2(0, 0));
    animal->setPosition(qv::valueAt(object, "x").asFloat(), qv::valueAt(object, "y").asFloat());
    tiledMap->addChild(animal, kSeaAnimalZOrder);
    seaAnimalSprites.push_back(animal);
}

void BoardLayer::readLockLayer(qv::TiledMap* map) {
    forEachTile(map, "lock", [&](qv::TiledLayer* layer, int x, int tileY, int gid) {
        if (gid == 0) return;
        layer->removeTileAt(x, tileY);
        // Any tile of this layer is taken off the map, but only the lock id locks the piece under
        // it.
        if (gid != level_file::kLockGid) return;
        if (board::Piece* piece = grid_->onBoard(rows - 1 - tileY, x)) piece->isLock = true;
    });
}
