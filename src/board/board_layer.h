// The match-3 board of one round: a layer that owns the rule state of the
// board (a plain grid, board/rules/grid.h), the level map node with a
// picture for every piece on it, the colour set, the goals, the score and
// moves, and the state flags of the resolution machinery. The rules
// (board/rules/) say what a move does; the board runs them with the right
// timing and turns what they report into animations, effects, sounds and
// delegate calls. It is built from a level file (createLayer), started by
// the game scene when its intro has ended (start), and reports through
// BoardLayerDelegate. Tests and tools read it through board_picture.h.
// Its methods live in one file per concern: construction and lifecycle
// (board_layer.cpp), level reading (level_reading.cpp), pictures and
// their creation (board_cells.cpp), colours, initial fill and spawn points
// (initial_fill.cpp), the frame (frame.cpp), the match pass (matching.cpp),
// swap input (swapping.cpp), the removal wave (cascade.cpp) and the fall
// (cascade_fall.cpp), specials (power_pieces.cpp, power_pairs.cpp,
// color_bomb.cpp), obstacles (obstacles.cpp, viruses.cpp, bombs.cpp), goals
// (goals.cpp), scoring and the round's end (scoring.cpp), the move search,
// hint and reshuffle (move_search.cpp), boosters (boosters.cpp) and
// scrolling (scrolling.cpp).
// Depends on the engine (layers, tile maps, sprites, events), the rules, the cells and the host bridge.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/board_layer_delegate.h"
#include "board/board_types.h"
#include "board/gem_cell_ex.h"
#include "board/gem_cell_ex_delegate.h"
#include "board/round_phase.h"
#include "board/sequencers.h"
#include "platform/base/value.h"
#include "platform/scene/scene.h"

namespace qv {
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class TiledMap;
class Sprite;
}  // namespace qv

namespace board {
class EffectChain;
struct Grid;
struct Piece;
struct Glass;
struct WaveEvent;
}  // namespace board

class BoardLayer : public qv::Layer, public GemCellExDelegate {
public:
    static constexpr float kCellSize = 64;
    static constexpr int kMapTag = 198;
    static constexpr float kMapDesignY = 260;  // the map's bottom edge on an 800-high window
    static constexpr int kCellZOrder = 3;
    static constexpr int kGlassZOrder = 1;
    static constexpr int kBoardSquareZOrder = -1;
    static constexpr int kSeaAnimalZOrder = 0;
    static constexpr int kStarExitZOrder = 10;
    static constexpr int kUseItemTipZOrder = 109;
    static constexpr int kDefaultColorCount = 5;
    // What a bomb that ran out counts from when play goes on after the loss: the moves bought.
    static constexpr int kResumedBombTime = 5;
    static constexpr int kSwapActionTag = 1;
    static constexpr int kIdleAuraTag = 16777233;
    // While the board layer shows a child of this tag no swap is made (a bomb's blast).
    static constexpr int kBlockingEffectTag = 4;
    static constexpr const char* kRefreshScheduleKey = "updateRfresh";
    static constexpr const char* kBonusScheduleKey = "updateGameOverExplode";
    static constexpr const char* kUsePropEvent = "event_users_use_prop";
    static constexpr const char* kUsePropClickEvent = "event_users_use_prop_click";
    static constexpr const char* kUpdatePropNumEvent = "event_update_user_prop_num";

    // The board of `level`, built and laid out, or null when no level file can be used.
    static BoardLayer* createLayer(int level);
    // The board of one level file (a content name or a path), without the
    // level-1 fallback: tools and tests build boards of files this way.
    static BoardLayer* createLayerFromFile(const std::string& file, int level);
    explicit BoardLayer(int level);
    bool init() override;

    // Begins play; the game scene calls it when its intro has ended.
    void start();
    void onEnterTransitionDidFinish() override {}
    void onEnter() override;
    void onExit() override;

    virtual bool getIsNext() const { return isNext; }
    virtual void setIsNext(bool on) { isNext = on; }
    virtual bool getIsGuideShow() const { return isGuideShow; }
    virtual void setIsGuideShow(bool on) { isGuideShow = on; }

    // The round is lost: the timers stop and the delegate hears the score.
    void GameOver();
    // The player restarts from the pause dialog.
    void endGame();
    // Play goes on after extra moves were bought or earned.
    void setResumeGameFromGameLose();
    // The window's size changed: the board is laid out for it as it was for
    // the first one, keeping how far it has scrolled. False (nothing done)
    // while the map pans or scrolls; the caller tries again later.
    bool fitToWindow();

    // --- Geometry and the pictures by position ----------------------------
    int index(int row, int col) const { return row * columns + col; }
    bool cellInBoard(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < columns; }
    bool cellInCurShowBoard(int row, int col) const {
        return row >= showBottomRow && row < showTopRow && col >= 0 && col < columns;
    }
    static qv::Vec2 getGemPosition(int row, int col) {
        return {col * kCellSize + kCellSize / 2, row * kCellSize + kCellSize / 2};
    }
    // The picture of the piece at (row, col) of the whole board (wholeBoard) or the window; null where none.
    GemCellEx* safeGetCell(int row, int col, bool wholeBoard) const {
        if (wholeBoard ? !cellInBoard(row, col) : !cellInCurShowBoard(row, col)) return nullptr;
        return cells[index(row, col)];
    }
    int safeGetCellType(int row, int col) const;
    GemCellEx* safeGetGlass(int row, int col) const;
    // The board's rule state as the rules take it (board/rules/grid.h).
    const board::Grid& grid() const;

    // --- Frame (frame.cpp) --------------------------------------------------
    void drawAround();
    // Whether a child of the map node is a piece of the frame.
    static bool isFramePiece(const qv::Node* node);

    // --- Touches on the pieces (swapping.cpp) and their pictures (power_pieces.cpp)
    enum ComboDirection { COMBO_ROW = 0, COMBO_COLUMN = 1 };
    void onTouchDown(GemCellEx* cell) override;
    void onTouchDrag(GemCellEx* cell, DragDirection d) override;
    void onGemTouchEnded() override;
    void onGemExplosiveModifier(GemCellEx* cell) override;
    void onGemRowRemoveModifier(GemCellEx* cell) override;
    void onGemColumnRemoveModifier(GemCellEx* cell) override;
    void onGemHypercubeModifier(GemCellEx* cell) override;
    // The board is at rest: every slot of the window holds its own piece, and nothing blocks a swap.
    bool enableExchange() const;
    // Whether `cell` may be the other piece of a swap (the tutorial asks before it shows one).
    bool canTakePartInSwap(const GemCellEx* cell) const;
    // Where the round stands (round_phase.h says what each phase takes).
    RoundPhase phase() const;

    // --- Move search and hint (move_search.cpp) -------------------------------
    // Whether any move exists in the window; then `moveIndex`, hintIndexA and
    // hintIndexB describe one of them, chosen at random (moveIndex 1000 for
    // a pair of specials or a colour bomb beside a gem).
    bool hasPossibleCombos(int* moveIndex);
    void update(float dt) override;

    // --- Fields -------------------------------------------------------------
    bool isNext = false;
    bool isGuideShow = false;
    BoardLayerDelegate* delegate = nullptr;
    qv::Node* useItemTipNode = nullptr;
    qv::Size winSize;
    qv::Sprite* playBgUp = nullptr;
    qv::Sprite* playBgDown = nullptr;
    qv::TiledMap* tiledMap = nullptr;
    ConfigMapItem configMapItem;
    // The pictures by board position, as the grid places their pieces; the map node owns them.
    std::vector<GemCellEx*> cells;
    std::vector<GemCellEx*> glassCells;
    std::vector<int> presetIndexes;
    std::vector<int> starExitIndexes;
    std::vector<qv::Sprite*> seaAnimalSprites;
    std::vector<CreatCellPosData> createCellPosList;
    std::vector<qv::Sprite*> frameSpritesA;  // bottom edge and bottom corners
    std::vector<qv::Sprite*> frameSpritesB;  // top edge and top corners
    std::vector<CollectItem> collectItems;
    std::vector<ELE_TYPE> colorItems;
    int colorCount = kDefaultColorCount;
    int rows = 0;
    int columns = 0;
    int showBottomRow = 0;
    int showTopRow = 0;
    GemCellEx* selectedGem = nullptr;
    GemCellEx* itemTargetGem = nullptr;
    int swapFromIndex = 0;
    int swapToIndex = 0;
    int comboCount = 0;
    int hintIndexA = -1;
    int hintIndexB = -1;
    int score = 0;
    int movesLeft = 0;
    int refreshCount = 0;
    std::array<int, 14> scoreTally{};  // board::ScoreTally (board/rules/scoring.h)
    float idleTime = 0;
    int bonusTick = 0;
    int level = 0;
    std::string levelFile;  // the file the board was built from
    int appLevel = 0;
    bool isUseItemMode = false;
    int useItemId = 0;
    ColourBombSequence colorBombState;
    BonusSequence bonusState;

    // State flags; the rules that set and clear each live with their concern.
    bool isTouching = false;
    bool isGameStart = false;
    bool isBusy = false;
    bool isUserSwap = false;
    bool isCountMove = false;
    bool isMoveMade = false;
    bool isSpecialSwap = false;
    bool isColorBombSwap = false;
    bool isRefreshing = false;
    bool isMovesOut = false;
    bool isGameOver = false;
    bool isTargetDone = false;
    bool isBonusTime = false;
    bool isVirusDestroyed = false;
    bool isMapMoving = false;
    bool isColorBombRunning = false;
    bool isHoldFall = false;
    bool isCollectFull = false;
    bool isSwapInFlight = false;  // an accepted swap is moving and not yet committed

    // Obstacles: pieces in the middle of turning into viruses (the spread effect still plays).
    int virusSpreadsRunning = 0;

protected:
    ~BoardLayer() override;

private:
    // Construction and lifecycle (board_layer.cpp).
    // The map's place and scale for the window, and where its shown rows begin (at rest).
    void placeMap();
    float mapRestY() const;
    void layOutMap();
    void addBackgrounds();
    void addUseItemTip();
    void startRoundTimers();
    void stopRoundTimers();

    // Level file (level_reading.cpp).
    void createTiledMap(int level);
    void setConfigMapValue(qv::TiledMap* map);
    void createSpecilGemCell(qv::TiledMap* map);
    void readElementsLayer(qv::TiledMap* map);
    void readBoardLayer(qv::TiledMap* map);
    void readGlassLayer(qv::TiledMap* map);
    void readObjects(qv::TiledMap* map);
    void readLockLayer(qv::TiledMap* map);
    void addStarExit(int row, int col);
    void addSeaAnimal(const qv::ValueMap& object);

    // Pieces and their pictures (board_cells.cpp). A piece is made in the
    // grid with its picture; the pictures follow the grid (showGrid).
    board::Piece& createBlock(int row, int col);
    board::Piece& createGap2Block(int row, int col);
    board::Piece& createSpecilBlock(int row, int col, SPE_ELE kind);
    GemCellEx* createElementOnElementsLayer(int row, int col, int gid);
    board::Piece& placePiece(int row, int col, const board::Piece& piece);
    board::Glass& placeGlass(int row, int col, int layers);
    GemCellEx* addPicture(const board::Piece& piece, qv::Vec2 at, int zOrder);
    void addStarSparkle(GemCellEx* star);
    GemCellEx* pictureOf(int id) const;
    // The picture leaves the board's keeping (its node may still play its way out).
    void forgetPicture(int id);
    int slotOf(int id) const;
    // Brings every picture to its piece: the pictures by position, and each picture's fields.
    void showGrid();

    // Colours, initial fill, spawn points (initial_fill.cpp).
    void addColorToVector(ELE_TYPE e);
    void setColorItems();
    ELE_TYPE getColorFromColorItems();
    int randomBelowLcg(int range);
    void resetBoard();
    bool comparePos(int index);
    void setDataForCreateCellV();
    void chooseFillColour(board::Piece& gem, bool& reportedStuck);

    // The match pass (matching.cpp).
    void removeAll();
    void removeCombo();
    // The effect chain over the grid, with the board's colours and colour bombs.
    board::EffectChain effectChain();
    // Shows what a chain did (locks coming off, colour bombs set off).
    void showChain(const board::EffectChain& chain);
    void markExplosions();

    // Swap input (swapping.cpp).
    void selectGem(GemCellEx* cell);
    void deselectCurrentGem();
    GemCellEx* getSideGemCell(DragDirection d) const;
    bool isSelectable(const GemCellEx* cell) const;
    void exchangeAction(GemCellEx* a, GemCellEx* b);
    void exchangeGemAction(GemCellEx* a, GemCellEx* b);
    void exchangeGemAndReverseAction(GemCellEx* a, GemCellEx* b);
    void gemMoveAction(GemCellEx* cell, qv::Vec2 point, float duration, std::function<void()> callback);
    void gemMoveAndReverseAction(GemCellEx* cell, qv::Vec2 point);
    void exchangeGemCellPos(int a, int b);
    void cbGemMoveAction(GemCellEx* a, GemCellEx* b);

    // The removal wave (cascade.cpp) and the fall (cascade_fall.cpp).
    void cbBeginExplosiveAction();
    void playWaveEvent(const board::WaveEvent& event);
    void finishRemovalWave();
    void shrinkAndRemove(GemCellEx* cell);
    qv::FiniteTimeAction* removalAction();
    void cbRemoveGemAction(GemCellEx* cell);
    void changeModifierSoon(int id);
    void cbShuffleDownAction();
    void removeCellsToGaps();
    void removeGap2OnBoard();
    void cbUpdownMoveAction();
    void createGap2OnBoard();
    void cbFallEndAction();
    void cbMarkComboAction();
    void settleBoard();
    // Moves every picture of `list` to its own board position; `callback` follows the last move.
    void shuffleDown(const std::vector<GemCellEx*>& list, float duration, std::function<void()> callback);
    bool reportedSpawnRepeat_ = false;

    // Specials (power_pieces.cpp, power_pairs.cpp, color_bomb.cpp).
    static constexpr const char* kColorBombScheduleKey = "updateExplode5XiaoGem";
    static constexpr const char* kColorBombNormalScheduleKey = "updateExplode5XiaoNormalGem";
    float beforeExplosiveAction();
    void cellRowOrColCrushEffect(GemCellEx* cell, ComboDirection dir);
    void cbChangeGemModifierAction(int id);
    void cellModiferEffect(GemCellEx* cell);
    void cellNormalCrushEffect(GemCellEx* cell);
    void explodeSpecialPair(int first, int second);
    qv::Node* addEffect(const char* csbName, qv::Vec2 at, int depth, float scale,
                        std::function<void()> atEnd = {});
    bool canExplode5Xiao(ELE_TYPE colour, int bombId) const;
    // A colour bomb goes off on `colour`; the partner it was swapped with may be null.
    void explode5Xiao(ELE_TYPE colour, int partnerId, int bombId);
    void startColourBomb(ELE_TYPE colour, int partnerId, int bombId);
    void shootColorBombStars(ELE_TYPE colour, int partnerId, int bombId, GemCellModifier kind);
    void starLanded(int targetId, GemCellModifier kind);
    void afterLastStar(int bombId, GemCellModifier kind);
    void updateExplode5XiaoGem(float dt);
    void updateExplode5XiaoNormalGem(float dt);
    void stepColorBombSequence(bool firesSpecials);
    // A tick that starts, stops and reads no action (Node::schedule's idle test).
    bool colorBombTickIdle() const;
    void updateColorBombRunning();
    bool waitForStillBoard(int ticks);
    std::vector<int> bombsGoingOff_;  // ids: charging, shooting or waiting for their wave
    int colorBombsPending_ = 0;       // of those, the ones no sequencer has taken yet

    // Obstacles (obstacles.cpp, viruses.cpp, bombs.cpp).
    static constexpr int kObstacleEffectDepth = 6;
    qv::Node* playEffectOnCell(const char* csbName, const GemCellEx* cell, std::function<void()> done = {});
    void stoneCrushEffect(GemCellEx* stone, int stoneType);
    void glassCrushEffect(GemCellEx* glass, int layers);
    void lockRemovedEffect(GemCellEx* cell);
    void produceVirusGem();
    void cellChangeToVirus(int id);
    float virusSpreadRotation(int slot) const;
    void updateAllBombTime();
    void bombExplode();
    void cbBombExplodeEndAction();

    // Goals (goals.cpp).
    void countGoal(int kind, const qv::Node* where, qv::Sprite* picture);
    void judgeCanCollectSeaAnima();
    bool isCanJudgeShouldCollectStar();

    // Scoring and round end (scoring.cpp).
    void initScoreStruct();
    void showCellScore(GemCellEx* cell, int points);
    void updateGameOverExplode(float dt);
    bool bonusHeldBack() const;
    bool bonusTickIdle() const;  // likewise
    void fireSpecialsLeft();
    bool setGemEffectCrushAndExplode();
    void cbWaiteOver();
    void cbGameWinAction();
    bool reportedNoPieceToConvert_ = false;

    // Move search, hint and reshuffle (move_search.cpp).
    void showHint();
    void hideHint();
    void updateUserSeachCellTime(float dt);
    void updateRfresh(float dt);
    // While this holds, the idle time stays 0.
    bool hintWaits() const;
    // Whether an update of `dt` shows the hint.
    bool hintComesAfter(float dt) const;
    bool refreshWaits() const;
    void refresh();
    void pulse(int position, float factor, double up, double wait);
    std::vector<qv::RefPtr<GemCellEx>> hintCells_;  // the pictures the hint pulses

    // Frame (frame.cpp).
    bool isFrameGap(int row, int col) const;
    qv::Sprite* addFramePiece(const char* kind, qv::Vec2 at, float rotation, int depth);
    void drawBoardCorners();
    void drawEdge(int edge);
    void drawHoles();

    // Boosters (boosters.cpp).
    static constexpr const char* kUseItemWaitKey = "applyUseItemWhenStill";
    static constexpr int kPreRoundBoosterDepth = 999;
    struct PendingUseItem {
        int propId = 0;
        int targetId = 0;
    };
    void addUseItemListeners();
    void onUseItemChosen(int propId);
    void onUseItemClick(int confirm);
    void updataUserItemTip(int propId, bool pickRandom);
    void setItemTarget(GemCellEx* cell);
    void dropUseItemTarget();
    bool isUsableTarget(int slot) const;
    bool isRoundDecided() const;
    void applyPendingUseItems();
    void useItem(int propId, int targetId);
    void fireUseItem(int slot, GemCellModifier modifier);
    void cbGameStartAction();
    void flyPreRoundBooster(int propId, int targetId);
    void cbPreRoundBoosterLanded(int propId, int targetId);
    void beginRound();
    qv::EventListenerTouchOneByOne* touchWatch_ = nullptr;  // see onEnter
    int touchesOnBoard_ = 0;
    qv::RefPtr<GemCellEx> itemTargetHold_;         // keeps itemTargetGem alive while it is the target
    std::vector<PendingUseItem> pendingUseItems_;  // confirmed, waiting for a still board

    // Scrolling (scrolling.cpp).
    static constexpr const char* kStartMapMoveKey = "cbStartMapMoveAction";
    void cbStartMapMoveAction();
    void mapMoveActionOnDiamond();
    void cbMapMoveEndAction(int rowsScrolled);
    bool hasHiddenDiamondInView() const;
    void scrollMap(int rowsToScroll, float frameShiftA, float frameShiftB);
    void emptyRowsAboveWindow();

    std::unique_ptr<board::Grid> grid_;  // never null
    std::vector<GemCellEx*> pictures_;   // by piece or glass id; null once it left the board
    int nextId_ = 1;
};
