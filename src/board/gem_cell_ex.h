// The picture of one piece of the board (a gem, an obstacle, a hole, a
// placeholder) or of a glass overlay, and the gestures on it. Its fields are
// those of the piece it shows, fed from the board's grid (showPiece); the
// operations here keep picture and fields together. It queues its fall
// path and turns touches on itself into gestures for its owner.
// Depends on the engine's sprites, actions and touch events, and on the
// element atlas (board_art).
#pragma once

#include <cassert>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "board/board_types.h"
#include "board/cc_pos.h"
#include "board/gem_cell_ex_delegate.h"
#include "board/rules/grid.h"
#include "platform/scene/bitmap_label.h"
#include "platform/scene/sprite.h"

namespace qv {
class EventListenerTouchOneByOne;
class FiniteTimeAction;
}  // namespace qv

class GemCellEx : public qv::Sprite {
public:
    static constexpr int kBombTimeLabelTag = 1048848;
    static constexpr int kLockPictureTag = 4353;
    static constexpr int kMovePathActionTag = 16781584;
    static constexpr int kDefaultBombTime = 10;
    static constexpr const char* kLockPicture = "game_cell_state_lock.png";

    // Null for ELE_NONE. The sprite is scaled so that its picture is `size` wide.
    static GemCellEx* create(ELE_TYPE type, float size);
    using Sprite::init;
    bool init(ELE_TYPE type, float size);

    virtual bool getIsGuideGem() const { return isGuideGem; }
    virtual void setIsGuideGem(bool on) { isGuideGem = on; }

    // --- Pictures ------------------------------------------------------
    static std::string getTexureByEleType(ELE_TYPE type);
    // The atlas frame the cell shows (or would show, when the art is missing).
    const std::string& getPictureName() const { return pictureName_; }
    // Sets `eleType` and shows its picture.
    void setElementTexture(ELE_TYPE type);
    // Shows the picture of `type` and leaves `eleType` alone.
    void setTextureByEleType(ELE_TYPE type);

    // --- Roles and obstacle states --------------------------------------
    void setSpecilElement(ELE_TYPE role);
    void updateBombTime(int n);
    void setStoneType(int n);
    void setGlassType(int n);
    void setDiamondType(int n);
    void setIsLock(bool on);

    // --- Special pieces ---------------------------------------------------
    // Shows the picture of `modifier`; a countdown bomb becoming special loses its countdown.
    void setGemRemoveTypeBaseModifer();
    // Asks the owner to show the special (the owner answers with setGemRemoveTypeBaseModifer).
    void updateTex();

    void setSelected();
    void cancelSelected();

    // --- Fed from the grid --------------------------------------------------
    // Takes the fields of the piece at (row, col), changing the picture where
    // they change what it shows (a new colour, a virus, a stone or cloud
    // weaker, a lock gone, a countdown gone). The picture of a new special
    // comes when it takes form (setGemRemoveTypeBaseModifer).
    // The board shows every slot after each change to any of them, so the
    // same piece at the same place, with nothing changed on the cell since,
    // costs a comparison only.
    void showPiece(const board::Piece& piece, int atRow, int atCol) {
        if (showsAlready(piece, atRow, atCol)) {
            assert(holds(piece, atRow, atCol));
            return;
        }
        takePiece(piece, atRow, atCol);
    }
    // The same for a glass overlay of `layers` layers.
    void showGlass(int layers, int row, int col);

    // --- Fall path --------------------------------------------------------
    // Queues a point; the path keeps the caller's reference and adds its own.
    void addPosToArrayPos(ccPos* p);
    int getMovePosCount() const { return static_cast<int>(movePosArray.size()); }
    // Plays the queued path with its landing bounce, then `extra` if given,
    // and empties the path. The float is not used.
    void runMoveAction(float unused = 0, qv::FiniteTimeAction* extra = nullptr);
    void cbMoveEndAction(qv::Node* node, void* data);

    // A point in the cell's own coordinates on its picture (edges included).
    bool containPoint(qv::Vec2 point) const;

    void onEnter() override;
    void onExit() override;
    // Whether cells that enter the scene from now on listen for touches: on,
    // unless a run that never sends the board a touch (the simulator plays
    // its swaps through the board's handlers) turns it off.
    static void setTouchesHeard(bool heard);

    // --- Fields (in the order the board's rules name them) ----------------
    // Those a piece feeds change through showPiece and the operations above:
    // showPiece's shortcut does not see one written directly, unless an
    // operation follows (debug builds check that a skipped piece still holds).
    bool isGuideGem = false;
    std::vector<ccPos*> movePosArray;
    qv::Vec2 touchBeginPos;
    GemCellExDelegate* delegate = nullptr;
    int row = 0;
    int col = 0;
    bool isMarked = false;
    GemCellRemoveType removeType = REMOVE_DEFAULT;
    GemCellModifier modifier = MODIFIER_NONE;
    GemCellModifier pendingModifier = MODIFIER_NONE;
    bool isInvincible = false;
    bool isExploded = false;
    ELE_TYPE eleType = ELE_NONE;
    ELE_TYPE specilElement = ELE_NORMAL;
    int bombTime = 0;
    qv::BitmapLabel* bombTimeLabel = nullptr;  // a child, or null
    int stoneType = 0;
    int glassType = 0;
    int diamondType = 0;
    bool hasDiamond = false;
    bool isLock = false;
    bool isNewModifier = false;
    bool isExplodeRemove = false;
    bool canSwap = true;
    bool canExplode = true;
    float cellScale = 1;
    float moveTime = 0;
    // Made (or already) a special by a colour bomb swapped with a special;
    // the colour-bomb sequence fires such pieces one at a time.
    bool isColorBombSpecial = false;
    int pieceId = 0;  // the piece of the board's grid it shows

protected:
    ~GemCellEx() override;

private:
    // Whether the fields still hold what showPiece last gave them, and that
    // was `piece` at (atRow, atCol): showing it again would change nothing.
    bool showsAlready(const board::Piece& piece, int atRow, int atCol) const {
        return showsShown_ && atRow == row && atCol == col && samePiece(piece, shown_);
    }
    void takePiece(const board::Piece& piece, int atRow, int atCol);
    // The fields no longer follow the piece last shown: the next showPiece takes it in full.
    void forgetShown() { showsShown_ = false; }
    // Whether the fields a piece feeds are those of `piece` at (atRow, atCol), one by one.
    bool holds(const board::Piece& piece, int atRow, int atCol) const;
    static bool samePiece(const board::Piece& a, const board::Piece& b);

    // Shows an atlas frame; a missing frame leaves an empty picture of the same size.
    void showFrame(const std::string& name);
    void addLockPicture(qv::SpriteFrame* frame);
    void releasePath();
    bool onTouchBegan(qv::Vec2 location);
    void onTouchMoved(qv::Vec2 location);

    std::string pictureName_;
    board::Piece shown_;  // what showPiece last took in
    bool showsShown_ = false;
    qv::EventListenerTouchOneByOne* touchListener_ = nullptr;
};

// Pieces are compared over all their bytes (this runs for every slot of
// every pass): the padding too, which at worst makes a piece look changed and
// shown again in full, never the other way round.
inline bool GemCellEx::samePiece(const board::Piece& a, const board::Piece& b) {
    static_assert(std::is_trivially_copyable_v<board::Piece>);
    return std::memcmp(&a, &b, sizeof(board::Piece)) == 0;
}
