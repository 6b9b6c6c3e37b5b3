// The pieces of the board and their pictures. Every piece is made in the
// grid, with a picture of its own in the map node; the grid says where each
// stands and what it is, and showGrid brings every picture to it: the
// pictures by position (`cells`, `glassCells`) and each picture's fields.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/level_file.h"
#include "board/rules/grid.h"
#include "platform/io/tiled_map.h"

const board::Grid& BoardLayer::grid() const {
    return *grid_;
}

// No bounds check happens here: row and col go to the grid as they come, unlike safeGetGlass,
// which tests them first.
int BoardLayer::safeGetCellType(int row, int col) const {
    return grid_->kindAt(row, col);
}

// Reads the array that placeGlass and showGrid fill, so after the grid's glass changes the answer
// is up to date only once showGrid has run.
GemCellEx* BoardLayer::safeGetGlass(int row, int col) const {
    return cellInBoard(row, col) ? glassCells[index(row, col)] : nullptr;
}

namespace {

// The picture of `id` in a table by id; null for none.
GemCellEx* pictureIn(GemCellEx* const* byId, int count, int id) {
    // Ids are handed out from 1, so 0 counts as no picture, and an id at or past the table's end
    // has not been given one.
    return id > 0 && id < count ? byId[id] : nullptr;
}

}  // namespace

GemCellEx* BoardLayer::pictureOf(int id) const {
    return pictureIn(pictures_.data(), static_cast<int>(pictures_.size()), id);
}

// Only the entry by id is cleared. The node stays in the map, and `cells` or `glassCells` may
// still point to it until the next showGrid finds null for that id and clears the slot.
void BoardLayer::forgetPicture(int id) {
    if (id > 0 && id < static_cast<int>(pictures_.size())) pictures_[id] = nullptr;
}

// A linear search over the pieces only. Glass takes its ids from the same counter but lies in
// another array, so a glass id gives -1, as does a piece that has left the grid.
int BoardLayer::slotOf(int id) const {
    for (int slot = 0; slot < grid_->size(); ++slot) {
        if (grid_->at(slot).id == id) return slot;
    }
    return -1;
}

// The piece must have its final id already, since the picture is filed under it.
GemCellEx* BoardLayer::addPicture(const board::Piece& piece, qv::Vec2 at, int zOrder) {
    GemCellEx* cell = GemCellEx::create(piece.kind, kCellSize);
    if (piece.role != ELE_NORMAL) cell->setSpecilElement(piece.role);
    cell->delegate = this;
    cell->pieceId = piece.id;
    cell->setPosition(at);
    tiledMap->addChild(cell, zOrder);
    // Grows the table so that the id is a valid index: with 5 entries and id 7 it becomes 8 long,
    // and 5 and 6 stay null. Growing may move the array, so no pointer into it may be kept across
    // this call.
    if (static_cast<int>(pictures_.size()) <= piece.id) pictures_.resize(piece.id + 1, nullptr);
    pictures_[piece.id] = cell;
    return cell;
}

// `slot` runs along with row and col, so it equals index(row, col): with 9 columns, row 2, col 3
// is slot 21. Both picture arrays must already hold an entry for every slot, as the writes go
// through raw pointers without a check. A slot whose id has no picture becomes null.
void BoardLayer::showGrid() {
    // The arrays are read through locals: nothing a picture does while it is
    // shown reaches back into the board, and the compiler could not know that
    // a picture stored in `cells` leaves the arrays' own pointers alone.
    const board::Grid& grid = *grid_;
    const board::Piece* pieces = grid.pieces.data();
    const board::Glass* glass = grid.glass.data();
    GemCellEx** pieceCells = cells.data();
    GemCellEx** glassPictures = glassCells.data();
    GemCellEx* const* byId = pictures_.data();
    const int ids = static_cast<int>(pictures_.size());
    for (int row = 0, slot = 0; row < grid.rows; ++row) {
        for (int col = 0; col < grid.columns; ++col, ++slot) {
            GemCellEx* cell = pictureIn(byId, ids, pieces[slot].id);
            pieceCells[slot] = cell;
            if (cell) cell->showPiece(pieces[slot], row, col);
            GemCellEx* glassPicture = pictureIn(byId, ids, glass[slot].id);
            glassPictures[slot] = glassPicture;
            if (glassPicture) glassPicture->showGlass(glass[slot].layers, row, col);
        }
    }
}

// Copies `piece` into the slot and gives it a fresh id, whatever id it came with. The reference
// returned is the grid's own piece: a caller that changes it must also update the picture, which
// was shown with the values from before. A picture that stood here earlier is not taken off the
// map.
board::Piece& BoardLayer::placePiece(int row, int col, const board::Piece& piece) {
    board::Piece& placed = grid_->at(index(row, col));
    placed = piece;
    placed.id = nextId_++;
    GemCellEx* cell = addPicture(placed, getGemPosition(row, col), kCellZOrder);
    cells[index(row, col)] = cell;
    cell->showPiece(placed, row, col);
    return placed;
}

board::Glass& BoardLayer::placeGlass(int row, int col, int layers) {
    board::Glass& glass = grid_->glass[index(row, col)];
    glass = {nextId_++, layers};
    // addPicture takes a piece, so a temporary one carries the glass's id and look; it never
    // enters the grid.
    board::Piece picture;
    picture.id = glass.id;
    picture.kind = picture.role = ELE_GLASS;
    GemCellEx* cell = addPicture(picture, getGemPosition(row, col), kGlassZOrder);
    // A three-layer glass keeps the picture it was made with.
    if (layers < 3) cell->setGlassType(layers);
    cell->showGlass(layers, row, col);
    glassCells[index(row, col)] = cell;
    return glass;
}

board::Piece& BoardLayer::createBlock(int row, int col) {
    ELE_TYPE colour = getColorFromColorItems();
    board::Piece gem;
    // With no colour to draw from, the gem is red, so the slot still gets a real gem.
    gem.kind = colour == ELE_NONE ? ELE_RED : colour;
    return placePiece(row, col, gem);
}

board::Piece& BoardLayer::createGap2Block(int row, int col) {
    // A colour is drawn as for any new gem, though the placeholder never shows it.
    getColorFromColorItems();
    board::Piece placeholder;
    placeholder.kind = ELE_GAP2;
    placeholder.role = ELE_GAP2_MARK;
    placeholder.canSwap = placeholder.canExplode = false;
    board::Piece& placed = placePiece(row, col, placeholder);
    cells[index(row, col)]->setVisible(false);
    return placed;
}

board::Piece& BoardLayer::createSpecilBlock(int row, int col, SPE_ELE kind) {
    board::Piece piece;
    // Sets kind and role alike and returns the address of `piece`, so that a case can set a flag
    // in the same statement.
    auto obstacle = [&](ELE_TYPE type) {
        piece.kind = piece.role = type;
        return &piece;
    };
    switch (kind) {
        case SPE_GAP:
            obstacle(ELE_GAP)->canSwap = piece.canExplode = false;
            break;
        case SPE_VIRUS:
            obstacle(ELE_VIRUS)->canSwap = false;
            break;
        case SPE_STONE:
            // A starting value; for a stone from the level file, createElementOnElementsLayer
            // replaces it with the tile's strength.
            obstacle(ELE_STONE)->stoneType = 5;
            break;
        case SPE_NORMAL:
            return createBlock(row, col);
        case SPE_LOCK: {
            board::Piece& gem = createBlock(row, col);
            // A lock is a coloured gem with another role. The gem is already placed by now, so
            // grid and picture are each told of the lock.
            gem.role = ELE_LOCK;
            cells[index(row, col)]->setSpecilElement(ELE_LOCK);
            return gem;
        }
        case SPE_VIRUS_MAKER:
            obstacle(ELE_VIRUS_MAKER)->canExplode = false;
            break;
        case SPE_LEAF:
            obstacle(ELE_LEAF);
            break;
        case SPE_STAR:
            obstacle(ELE_STAR)->canExplode = false;
            break;
        case SPE_CLOUD:
            obstacle(ELE_CLOUD)->canSwap = false;
            break;
        case SPE_GAP2:
            return createGap2Block(row, col);
        case SPE_GLASS:
            break;
    }
    board::Piece& placed = placePiece(row, col, piece);
    GemCellEx* cell = cells[index(row, col)];
    if (kind == SPE_GAP) cell->setVisible(false);
    if (kind == SPE_STAR) addStarSparkle(cell);
    return placed;
}

void BoardLayer::addStarSparkle(GemCellEx* star) {
    // As a child of the star the sparkle moves and disappears with it; if the layout cannot be
    // loaded, the star just goes without.
    if (qv::Node* sparkle = board_art::loadLayout("effect/play_effect_xingxing.csb", true)) {
        sparkle->setPosition(star->getContentSize().width / 2, star->getContentSize().height / 2);
        star->addChild(sparkle, 6);
    }
}

// Makes the piece with createSpecilBlock, then writes the level's details into the grid's piece,
// and last brings the picture up to date. Returns null, with nothing placed, for an empty tile or
// a position off the board.
GemCellEx* BoardLayer::createElementOnElementsLayer(int row, int col, int gid) {
    using level_file::ElementKind;
    level_file::ElementTile tile = level_file::decodeElementGid(gid);
    if (!cellInBoard(row, col)) return nullptr;
    board::Piece* piece = nullptr;
    switch (tile.kind) {
        case ElementKind::None:
            return nullptr;
        case ElementKind::Gem:
            piece = &createSpecilBlock(row, col, SPE_NORMAL);
            // Replaces the colour createBlock drew.
            piece->kind = tile.colour;
            piece->modifier = tile.modifier;
            break;
        case ElementKind::ColourBomb:
            piece = &createSpecilBlock(row, col, SPE_NORMAL);
            piece->modifier = MODIFIER_HYPERCUBE;
            piece->kind = ELE_HYPERCUBE;
            break;
        case ElementKind::CountdownBomb:
            piece = &createSpecilBlock(row, col, SPE_NORMAL);
            piece->kind = tile.colour;
            piece->role = ELE_BOMB;
            piece->bombTime = GemCellEx::kDefaultBombTime;
            piece->canSwap = false;
            break;
        case ElementKind::Virus:
            piece = &createSpecilBlock(row, col, SPE_VIRUS);
            break;
        case ElementKind::VirusMaker:
            piece = &createSpecilBlock(row, col, SPE_VIRUS_MAKER);
            piece->canSwap = false;
            break;
        case ElementKind::Star:
            piece = &createSpecilBlock(row, col, SPE_STAR);
            break;
        case ElementKind::Stone:
            piece = &createSpecilBlock(row, col, SPE_STONE);
            piece->stoneType = tile.strength;
            piece->canSwap = false;
            break;
        case ElementKind::Leaf:
            piece = &createSpecilBlock(row, col, SPE_LEAF);
            break;
        case ElementKind::Cloud:
            piece = &createSpecilBlock(row, col, SPE_CLOUD);
            piece->hasDiamond = tile.hasDiamond;
            piece->diamondType = tile.strength;
            break;
    }
    GemCellEx* cell = cells[index(row, col)];
    // The picture was created with the drawn colour, so it needs the texture of the level's
    // colour.
    if (tile.kind == ElementKind::Gem) cell->setElementTexture(tile.colour);
    if (tile.kind == ElementKind::CountdownBomb) {
        cell->setElementTexture(tile.colour);
        cell->setSpecilElement(ELE_BOMB);
    }
    // placePiece showed the piece before the switch changed its fields, so it is shown again with
    // the final ones.
    cell->showPiece(*piece, row, col);
    cell->setGemRemoveTypeBaseModifer();
    cellModiferEffect(cell);  // a special placed by the level shows its aura too
    return cell;
}
