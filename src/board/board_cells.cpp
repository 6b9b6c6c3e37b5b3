// Cell storage by board position and the making of every kind of cell.
#include "board/board_art.h"
#include "board/board_layer.h"
#include "board/level_file.h"
#include "platform/io/tiled_map.h"

void BoardLayer::setCell(int row, int col, GemCellEx* cell, bool skip) {
    if (skip || !cellInBoard(row, col)) return;
    if (cell) {
        cell->row = row;
        cell->col = col;
    }
    auto& slots = cell && cell->specilElement == ELE_GLASS ? glassCells : cells;
    slots[index(row, col)] = cell;
}

GemCellEx* BoardLayer::safeGetGlass(int row, int col) const {
    return cellInBoard(row, col) ? glassCells[index(row, col)] : nullptr;
}

void BoardLayer::swapGem(GemCellEx* a, GemCellEx* b) {
    if (!a || !b || a->eleType > ELE_GLASS || b->eleType > ELE_GLASS) return;
    int rowA = a->row, colA = a->col;
    setCell(b->row, b->col, a);
    setCell(rowA, colA, b);
}

namespace {

board::Piece pieceOf(const GemCellEx& cell, int id) {
    board::Piece piece;
    piece.id = id;
    piece.kind = cell.eleType;
    piece.role = cell.specilElement;
    piece.modifier = cell.modifier;
    piece.pendingModifier = cell.pendingModifier;
    piece.removeType = cell.removeType;
    piece.bombTime = cell.bombTime;
    piece.stoneType = cell.stoneType;
    piece.diamondType = cell.diamondType;
    piece.hasDiamond = cell.hasDiamond;
    piece.isLock = cell.isLock;
    piece.canSwap = cell.canSwap;
    piece.canExplode = cell.canExplode;
    piece.isMarked = cell.isMarked;
    piece.isInvincible = cell.isInvincible;
    piece.isExploded = cell.isExploded;
    piece.isNewModifier = cell.isNewModifier;
    piece.isExplodeRemove = cell.isExplodeRemove;
    piece.isColorBombSpecial = cell.isColorBombSpecial;
    return piece;
}

}  // namespace

board::Grid BoardLayer::grid() const {
    board::Grid grid(rows, columns);
    grid.showBottomRow = showBottomRow;
    grid.showTopRow = showTopRow;
    for (int i = 0; i < grid.size(); ++i) {
        if (const GemCellEx* cell = cells[i]) grid.pieces[i] = pieceOf(*cell, i + 1);
        if (const GemCellEx* glass = glassCells[i]) grid.glass[i] = {i + 1, glass->glassType};
    }
    return grid;
}

void BoardLayer::placeCell(GemCellEx* cell, int row, int col, int zOrder) {
    cell->delegate = this;
    tiledMap->addChild(cell, zOrder);
    setCell(row, col, cell);
}

GemCellEx* BoardLayer::createBlock(int row, int col, int dropRows) {
    if (!cellInBoard(row, col)) return nullptr;
    ELE_TYPE colour = getColorFromColorItems();
    GemCellEx* gem = GemCellEx::create(colour == ELE_NONE ? ELE_RED : colour, kCellSize);
    gem->setPosition(getGemPosition(row, col).x, (rows - dropRows) * kCellSize);
    placeCell(gem, row, col, kCellZOrder);
    return gem;
}

GemCellEx* BoardLayer::createGap2Block(int row, int col) {
    if (!cellInBoard(row, col)) return nullptr;
    ELE_TYPE colour = getColorFromColorItems();
    GemCellEx* gem = GemCellEx::create(colour == ELE_NONE ? ELE_RED : colour, kCellSize);
    gem->setPosition(getGemPosition(row, col));
    placeCell(gem, row, col, kCellZOrder);
    return gem;
}

GemCellEx* BoardLayer::createSpecilBlock(int row, int col, SPE_ELE kind, int) {
    if (!cellInBoard(row, col)) return nullptr;
    // Kinds whose cell is simply "this element, with the same role".
    auto obstacle = [&](ELE_TYPE type, int zOrder = kCellZOrder) {
        GemCellEx* cell = GemCellEx::create(type, kCellSize);
        cell->setSpecilElement(type);
        cell->setPosition(getGemPosition(row, col));
        placeCell(cell, row, col, zOrder);
        return cell;
    };
    GemCellEx* cell = nullptr;
    switch (kind) {
        case SPE_GAP:
            cell = obstacle(ELE_GAP);
            cell->setVisible(false);
            cell->canSwap = cell->canExplode = false;
            break;
        case SPE_VIRUS:
            cell = obstacle(ELE_VIRUS);
            break;
        case SPE_STONE:
            cell = obstacle(ELE_STONE);
            break;
        case SPE_NORMAL:
            cell = createBlock(row, col, row - rows);
            break;
        case SPE_LOCK:
            cell = createBlock(row, col, row - rows);
            cell->setSpecilElement(ELE_LOCK);
            break;
        case SPE_VIRUS_MAKER:
            cell = obstacle(ELE_VIRUS_MAKER);
            cell->canExplode = false;
            break;
        case SPE_LEAF:
            cell = obstacle(ELE_LEAF);
            break;
        case SPE_STAR:
            cell = obstacle(ELE_STAR);
            cell->canExplode = false;
            if (qv::Node* sparkle = board_art::loadLayout("effect/play_effect_xingxing.csb", true)) {
                sparkle->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
                cell->addChild(sparkle, 6);
            }
            break;
        case SPE_CLOUD:
            cell = obstacle(ELE_CLOUD);
            cell->canSwap = false;
            break;
        case SPE_GAP2:
            cell = createGap2Block(row, col);
            cell->setVisible(false);
            cell->eleType = ELE_GAP2;
            cell->setSpecilElement(ELE_GAP2_MARK);
            cell->canSwap = cell->canExplode = false;
            break;
        case SPE_GLASS:
            cell = obstacle(ELE_GLASS, kGlassZOrder);
            break;
    }
    return cell;
}

GemCellEx* BoardLayer::createElementOnElementsLayer(int row, int col, int gid) {
    using level_file::ElementKind;
    level_file::ElementTile tile = level_file::decodeElementGid(gid);
    if (!cellInBoard(row, col)) return nullptr;
    GemCellEx* cell = nullptr;
    switch (tile.kind) {
        case ElementKind::None:
            return nullptr;
        case ElementKind::Gem:
            cell = createSpecilBlock(row, col, SPE_NORMAL);
            cell->setElementTexture(tile.colour);
            cell->modifier = tile.modifier;
            cell->setGemRemoveTypeBaseModifer();
            break;
        case ElementKind::ColourBomb:
            cell = createSpecilBlock(row, col, SPE_NORMAL);
            cell->modifier = MODIFIER_HYPERCUBE;
            cell->setGemRemoveTypeBaseModifer();
            break;
        case ElementKind::CountdownBomb:
            cell = createSpecilBlock(row, col, SPE_NORMAL);
            cell->setElementTexture(tile.colour);
            cell->setSpecilElement(ELE_BOMB);
            cell->canSwap = false;
            break;
        case ElementKind::Virus:
            cell = createSpecilBlock(row, col, SPE_VIRUS);
            break;
        case ElementKind::VirusMaker:
            cell = createSpecilBlock(row, col, SPE_VIRUS_MAKER);
            cell->canSwap = false;
            break;
        case ElementKind::Star:
            cell = createSpecilBlock(row, col, SPE_STAR);
            break;
        case ElementKind::Stone:
            cell = createSpecilBlock(row, col, SPE_STONE);
            cell->setStoneType(tile.strength);
            cell->canSwap = false;
            break;
        case ElementKind::Leaf:
            cell = createSpecilBlock(row, col, SPE_LEAF);
            break;
        case ElementKind::Cloud:
            cell = createSpecilBlock(row, col, SPE_CLOUD);
            cell->hasDiamond = tile.hasDiamond;
            cell->setDiamondType(tile.strength);
            break;
    }
    if (cell) {
        cell->setPosition(getGemPosition(row, col));
        cellModiferEffect(cell);  // a special placed by the level shows its aura too
    }
    return cell;
}
