/*
 * Keeps the picture of a board cell in step with the fields of the piece it shows. showPiece hands
 * a changed piece to takePiece, which compares it with the cell and calls the setters for what
 * differs; those choose an atlas frame name and pass it to showFrame. Setters that change such
 * fields call forgetShown, so a later showPiece takes the piece in full, and takePiece therefore
 * records shown_ last, after its own setter calls. Specials get their picture by another route:
 * updateTex asks the delegate, and setGemRemoveTypeBaseModifer draws it.
 */
#include "board/gem_cell_ex.h"

#include <string>

#include "board/board_art.h"
#include "board/rules/grid.h"

namespace {

constexpr const char* kFallbackPicture = "play_blue.png";

// The picture of a special by colour: explosive, row, column.
struct SpecialPictures {
    const char* explosive;
    const char* row;
    const char* column;
};

// The table is indexed by distance from ELE_RED, so its rows must stay in the order of ELE_TYPE
// from ELE_RED to ELE_PINK. A type outside that range gives null, which the caller must check.
const SpecialPictures* specialPicturesFor(ELE_TYPE colour) {
    static const SpecialPictures kByColour[] = {
        {"play_red_effect_bg.png", "play_red_02.png", "play_red_01.png"},
        {"play_yellow_effect_bg.png", "play_yellow_02.png", "play_yellow_01.png"},
        {"play_green_effect_bg.png", "play_green_02.png", "play_green_01.png"},
        {"play_blue_effect_bg.png", "play_blue_02.png", "play_blue_01.png"},
        {"play_orange_effect_bg.png", "play_orange_02.png", "play_orange_01.png"},
        {"play_pink_effect_bg.png", "play_pink_02.png", "play_pink_01.png"},
    };
    if (colour < ELE_RED || colour > ELE_PINK) return nullptr;
    return &kByColour[colour - ELE_RED];
}

const char* bombPictureFor(ELE_TYPE colour) {
    switch (colour) {
        case ELE_RED:
            return "play_bomb_red.png";
        case ELE_YELLOW:
            return "play_bomb_yellow.png";
        case ELE_GREEN:
            return "play_bomb_green.png";
        case ELE_ORANGE:
            return "play_bomb_orange.png";
        case ELE_PINK:
            return "play_bomb_pink.png";
        case ELE_COLOR7:
            return "d7.png";
        default:
            return "play_bomb_blue.png";
    }
}

}  // namespace

GemCellEx* GemCellEx::create(ELE_TYPE type, float size) {
    return qv::createAutoreleased<GemCellEx>(type, size);
}

// The order matters: the square size is set first so that showFrame has a size to keep when the
// art is missing, and the scale is worked out last from whatever width resulted.
bool GemCellEx::init(ELE_TYPE type, float size) {
    if (type == ELE_NONE || !Sprite::init()) return false;
    eleType = type;
    board_art::loadElementAtlas();
    // Without its picture the cell still covers one board square.
    setContentSize(qv::Size(size, size));
    showFrame(getTexureByEleType(type));
    float width = getContentSize().width;
    // A size of 64 with a picture 80 wide gives 0.8. With missing art the width is still 64, so
    // the scale is 1; the check avoids dividing by a zero width.
    cellScale = width > 0 ? size / width : 1;
    setScale(cellScale);
    return true;
}

GemCellEx::~GemCellEx() {
    // Points queued but never played still hold their references; runMoveAction empties the path
    // itself, so a played one leaves nothing to release here.
    releasePath();
}

std::string GemCellEx::getTexureByEleType(ELE_TYPE type) {
    switch (type) {
        case ELE_RED:
            return "play_red.png";
        case ELE_YELLOW:
            return "play_yellow.png";
        case ELE_GREEN:
            return "play_green.png";
        case ELE_BLUE:
            return "play_blue.png";
        case ELE_ORANGE:
            return "play_orange.png";
        case ELE_PINK:
            return "play_pink.png";
        case ELE_COLOR7:
            return "j7.png";
        case ELE_STAR:
            return "star.png";
        case ELE_LEAF:
            return "game_cell_type_yezi.png";
        case ELE_GLASS:
            return "game_cell_type_boli2.png";
        case ELE_GAP:
        case ELE_VIRUS:
            return "game_cell_type_bingdu.png";
        case ELE_VIRUS_MAKER:
            return "game_cell_type_bingdufashengqi.png";
        case ELE_CLOUD:
            return "cloud1.png";
        case ELE_STONE:
            return "game_cell_type_yanshi1.png";
        default:
            return kFallbackPicture;
    }
}

void GemCellEx::showFrame(const std::string& name) {
    pictureName_ = name;
    // Read before the frame changes, so that a missing frame can be given the previous size back;
    // containPoint and the scale depend on it.
    qv::Size size = getContentSize();
    if (qv::SpriteFrame* frame = board_art::elementFrame(name)) {
        setSpriteFrame(frame);
    } else {
        setSpriteFrame(nullptr);
        setContentSize(size);
    }
}

void GemCellEx::setElementTexture(ELE_TYPE type) {
    // The cell may now differ from shown_, so the comparison shortcut in showPiece must not be
    // trusted until takePiece has run again.
    forgetShown();
    eleType = type;
    setTextureByEleType(type);
}

void GemCellEx::setTextureByEleType(ELE_TYPE type) {
    showFrame(getTexureByEleType(type));
}

void GemCellEx::setSpecilElement(ELE_TYPE role) {
    forgetShown();
    specilElement = role;
    switch (role) {
        case ELE_BOMB:
            // The bomb's picture follows eleType, so the colour has to be set before the role.
            showFrame(bombPictureFor(eleType));
            // Setting the role twice keeps the one label, found by its tag.
            if (!getChildByTag(kBombTimeLabelTag)) {
                bombTimeLabel = board_art::createNumberLabel("number/number2.fnt", std::to_string(bombTime));
                bombTimeLabel->setPosition(32, 32);
                bombTimeLabel->setScale(1.5f);
                addChild(bombTimeLabel, 1, kBombTimeLabelTag);
            }
            // Runs after the label exists, since updateBombTime does nothing without one; the
            // countdown restarts at 10 even if a label was already there.
            updateBombTime(kDefaultBombTime);
            break;
        case ELE_GLASS:
            glassType = 3;
            break;
        case ELE_STONE:
            stoneType = 5;
            break;
        case ELE_VIRUS:
            showFrame("game_cell_type_bingdu.png");
            canSwap = false;
            break;
        case ELE_LOCK:
            addLockPicture(board_art::pictureFrame(kLockPicture));
            break;
        case ELE_GAP2_MARK:
            showFrame("bomb1.png");
            break;
        default:
            break;
    }
}

void GemCellEx::updateBombTime(int n) {
    // Without a label the call changes nothing, not even bombTime; takePiece relies on its own
    // assignment for that case.
    if (!bombTimeLabel) return;
    forgetShown();
    bombTime = n;
    bombTimeLabel->setString(std::to_string(n));
}

void GemCellEx::setStoneType(int n) {
    forgetShown();
    stoneType = n;
    static const char* kPictures[] = {"game_cell_type_yanshi5.png", "game_cell_type_yanshi4.png",
                                      "game_cell_type_yanshi3.png", "game_cell_type_yanshi2.png",
                                      "game_cell_type_yanshi1.png"};
    // The pictures run opposite to the strength: 5 shows yanshi1 and 1 shows yanshi5. Any other
    // number, such as 0, is stored but leaves the picture as it was.
    if (n >= 1 && n <= 5) showFrame(kPictures[n - 1]);
}

void GemCellEx::setGlassType(int n) {
    forgetShown();
    glassType = n;
    if (n == 1) showFrame("game_cell_type_boli2.png");
    if (n == 2 || n == 3) showFrame("game_cell_type_boli1.png");
}

void GemCellEx::setDiamondType(int n) {
    forgetShown();
    diamondType = n;
    // Reads hasDiamond, so that field must be up to date before this is called.
    if (n == 1) showFrame(hasDiamond ? "cloud2.png" : "cloud1.png");
    if (n == 2) showFrame("cloud3.png");
}

void GemCellEx::setIsLock(bool on) {
    forgetShown();
    isLock = on;
    if (on) {
        addLockPicture(board_art::elementFrame(kLockPicture));
    } else {
        removeChildByTag(kLockPictureTag);
    }
}

void GemCellEx::addLockPicture(qv::SpriteFrame* frame) {
    if (getChildByTag(kLockPictureTag)) return;
    // An empty sprite stands in for missing art, so the lock's state stays visible to the board.
    qv::Sprite* lock = frame ? qv::Sprite::createWithSpriteFrame(frame) : qv::Sprite::create();
    // Children are placed in the cell's scaled coordinates, so dividing by cellScale keeps the
    // lock 32 board units in: at a scale of 0.5 it sits at 64, which shows as 32.
    lock->setPosition(32 / cellScale, 32 / cellScale);
    addChild(lock, 1, kLockPictureTag);
}

void GemCellEx::setGemRemoveTypeBaseModifer() {
    forgetShown();
    bool isSpecial = modifier >= MODIFIER_EXPLOSIVE && modifier <= MODIFIER_HYPERCUBE;
    // Only a bomb that has really become a special is disarmed; its label pointer is cleared with
    // the child so that updateBombTime cannot reach a removed label.
    if (specilElement == ELE_BOMB && isSpecial) {
        removeChildByTag(kBombTimeLabelTag);
        bombTimeLabel = nullptr;
        specilElement = ELE_NORMAL;
        // A special like any other now: one the player could never swap would
        // be a move the board offers and nobody can make.
        canSwap = true;
    }
    // A hypercube has no colour of its own, so it replaces eleType and returns before the lookup
    // by colour.
    if (modifier == MODIFIER_HYPERCUBE) {
        eleType = ELE_HYPERCUBE;
        showFrame("play_5xiao.png");
        return;
    }
    const SpecialPictures* pictures = specialPicturesFor(eleType);
    // A type without special pictures keeps the frame it has.
    if (!pictures) return;
    if (modifier == MODIFIER_EXPLOSIVE) showFrame(pictures->explosive);
    if (modifier == MODIFIER_ROW_REMOVE) showFrame(pictures->row);
    if (modifier == MODIFIER_COLUMN_REMOVE) showFrame(pictures->column);
}

// Works from the general to the particular: role, then colour, then stone, cloud and lock, so a
// later obstacle picture replaces the colour's. Each setter runs only on a difference, which
// avoids needless frame changes.
void GemCellEx::takePiece(const board::Piece& piece, int atRow, int atCol) {
    row = atRow;
    col = atCol;
    if (piece.role != specilElement) {
        if (specilElement == ELE_BOMB) {
            removeChildByTag(kBombTimeLabelTag);
            bombTimeLabel = nullptr;
        }
        // The virus is the one role drawn here; other roles are just recorded, and their look
        // comes from the kind and the obstacle fields below.
        if (piece.role == ELE_VIRUS) {
            setSpecilElement(ELE_VIRUS);
        } else {
            specilElement = piece.role;
        }
    }
    if (piece.kind != eleType) {
        // A gem given another colour; a kind of no colour shows itself by its role or its special.
        if (piece.kind >= ELE_RED && piece.kind <= ELE_COLOR7) {
            setElementTexture(piece.kind);
        } else {
            eleType = piece.kind;
        }
    }
    // Must precede setDiamondType, which picks cloud2 or cloud1 by it.
    hasDiamond = piece.hasDiamond;
    if (piece.stoneType != stoneType) setStoneType(piece.stoneType);
    if (piece.diamondType != diamondType) setDiamondType(piece.diamondType);
    if (piece.isLock != isLock) setIsLock(piece.isLock);
    if (piece.bombTime != bombTime) {
        updateBombTime(piece.bombTime);
        // Repeated because updateBombTime returns early when there is no label, and the field must
        // match the piece either way.
        bombTime = piece.bombTime;
    }
    isMarked = piece.isMarked;
    removeType = piece.removeType;
    modifier = piece.modifier;
    pendingModifier = piece.pendingModifier;
    isInvincible = piece.isInvincible;
    isExploded = piece.isExploded;
    isNewModifier = piece.isNewModifier;
    isExplodeRemove = piece.isExplodeRemove;
    isColorBombSpecial = piece.isColorBombSpecial;
    // Comes after the setters so that the piece has the last word, for example over the false that
    // the virus role sets.
    canSwap = piece.canSwap;
    canExplode = piece.canExplode;
    // Has to stay last: the setters above clear showsShown_, and setting it earlier would lose the
    // shortcut.
    shown_ = piece;
    showsShown_ = true;
}

// Backs the assert in showPiece. A field newly fed by takePiece must be compared here too, or a
// direct write to it would go unnoticed.
bool GemCellEx::holds(const board::Piece& piece, int atRow, int atCol) const {
    return row == atRow && col == atCol && specilElement == piece.role && eleType == piece.kind &&
           hasDiamond == piece.hasDiamond && stoneType == piece.stoneType &&
           diamondType == piece.diamondType && isLock == piece.isLock && bombTime == piece.bombTime &&
           isMarked == piece.isMarked && removeType == piece.removeType && modifier == piece.modifier &&
           pendingModifier == piece.pendingModifier && isInvincible == piece.isInvincible &&
           isExploded == piece.isExploded && isNewModifier == piece.isNewModifier &&
           isExplodeRemove == piece.isExplodeRemove && isColorBombSpecial == piece.isColorBombSpecial &&
           canSwap == piece.canSwap && canExplode == piece.canExplode;
}

void GemCellEx::showGlass(int layers, int atRow, int atCol) {
    forgetShown();
    row = atRow;
    col = atCol;
    // glassType starts at 0, so a new overlay gets its layer picture on the first call with 1 to 3
    // layers.
    if (layers != glassType) setGlassType(layers);
}

// Changes no picture itself; without a delegate or a special modifier nothing happens.
void GemCellEx::updateTex() {
    if (!delegate) return;
    switch (modifier) {
        case MODIFIER_EXPLOSIVE:
            delegate->onGemExplosiveModifier(this);
            break;
        case MODIFIER_ROW_REMOVE:
            delegate->onGemRowRemoveModifier(this);
            break;
        case MODIFIER_COLUMN_REMOVE:
            delegate->onGemColumnRemoveModifier(this);
            break;
        case MODIFIER_HYPERCUBE:
            delegate->onGemHypercubeModifier(this);
            break;
        default:
            break;
    }
}

void GemCellEx::setSelected() {
    if (delegate) delegate->onGemSelected(this);
}

void GemCellEx::cancelSelected() {
    if (delegate) delegate->onGemUnselected(this);
}
