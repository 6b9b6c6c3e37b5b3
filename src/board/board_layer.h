// The match-3 board of one round: a layer that owns the level map node and
// every cell on it, the colour set, the goals, the score and moves, and the
// state flags of the resolution machinery. It is built from a level file
// (createLayer), started by the game scene when its intro has ended
// (start), and reports through BoardLayerDelegate.
// Its methods live in one file per concern: construction and lifecycle
// (board_layer.cpp), level reading (level_reading.cpp), cell storage and
// creation (board_cells.cpp), colours, initial fill and spawn points
// (initial_fill.cpp), the frame (frame.cpp), match finding and marking
// (matching.cpp), swap input (swapping.cpp), clearing, falling and refilling
// (cascade.cpp, cascade_fall.cpp), and the parts the cascade calls into:
// specials (power_pieces.cpp, power_pairs.cpp, color_bomb.cpp), obstacles
// (obstacles.cpp, viruses.cpp, bombs.cpp), goals (goals.cpp), scoring and
// the round's end (scoring.cpp), the move search, hint and reshuffle
// (move_search.cpp), boosters (boosters.cpp) and scrolling (scrolling.cpp).
// Depends on the engine (layers, tile maps, sprites, events), the cells and the host bridge.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "board/board_layer_delegate.h"
#include "board/board_types.h"
#include "board/gem_cell_ex.h"
#include "board/gem_cell_ex_delegate.h"
#include "platform/base/value.h"
#include "platform/scene/scene.h"

namespace qv {
class EventListenerTouchOneByOne;
class FiniteTimeAction;
class TiledMap;
class Sprite;
}  // namespace qv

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

    // --- Level file (level_reading.cpp) -----------------------------------
    void createTiledMap(int level);
    void setConfigMapValue(qv::TiledMap* map);
    void createSpecilGemCell(qv::TiledMap* map);

    // --- Geometry and storage (board_cells.cpp) ---------------------------
    int index(int row, int col) const { return row * columns + col; }
    bool cellInBoard(int row, int col) const { return row >= 0 && row < rows && col >= 0 && col < columns; }
    bool cellInCurShowBoard(int row, int col) const {
        return row >= showBottomRow && row < showTopRow && col >= 0 && col < columns;
    }
    static qv::Vec2 getGemPosition(int row, int col) {
        return {col * kCellSize + kCellSize / 2, row * kCellSize + kCellSize / 2};
    }
    void setCell(int row, int col, GemCellEx* cell, bool skip = false);
    // Inline: the move search asks for neighbours thousands of times a second.
    GemCellEx* safeGetCell(int row, int col, bool wholeBoard) const {
        if (wholeBoard ? !cellInBoard(row, col) : !cellInCurShowBoard(row, col)) return nullptr;
        return cells[index(row, col)];
    }
    int safeGetCellType(int row, int col) const {
        GemCellEx* cell = safeGetCell(row, col, true);
        return cell ? cell->eleType : ELE_NONE;
    }
    GemCellEx* safeGetGlass(int row, int col) const;
    void swapGem(GemCellEx* a, GemCellEx* b);

    // --- Cell creation (board_cells.cpp) ----------------------------------
    GemCellEx* createBlock(int row, int col, int dropRows);
    GemCellEx* createGap2Block(int row, int col);
    GemCellEx* createSpecilBlock(int row, int col, SPE_ELE kind, int unused = 0);
    GemCellEx* createElementOnElementsLayer(int row, int col, int gid);

    // --- Colours, initial fill, spawn points (initial_fill.cpp) -----------
    void addColorToVector(ELE_TYPE e);
    void setColorItems();
    ELE_TYPE getColorFromColorItems();
    // A random unlocked plain gem of the window, or null when there is none.
    GemCellEx* getOnoNormalGem();
    // A random piece of the window that a booster may take (unlocked, a gem
    // colour 1–7), without a special when asked; null when there is none.
    GemCellEx* drawShownPiece(bool withoutSpecial);
    static bool isUsablePiece(const GemCellEx* cell) {
        return cell && !cell->isLock && cell->eleType >= ELE_RED && cell->eleType <= ELE_COLOR7;
    }
    void resetBoard();
    bool comparePos(int index);
    void setDataForCreateCellV();

    // --- Frame (frame.cpp) --------------------------------------------------
    void drawAround();
    // Whether a child of the map node is a piece of the frame.
    static bool isFramePiece(const qv::Node* node);

    // --- Match finding and marking (matching.cpp) -------------------------
    enum ComboDirection { COMBO_ROW = 0, COMBO_COLUMN = 1 };
    // A run of three or more cells of one kind 1–8 in a row or column of the window.
    bool findComboInLine(int line, ComboDirection d) const;
    bool findCombo() const;
    // Whether exchanging a and b would make a line; the board ends as it was.
    bool findCombosIfSwitchGem(GemCellEx* a, GemCellEx* b);
    bool markComboInLine(int line, ComboDirection d);
    bool markCombo();
    // Whether the cell at (row, col) completes a line of three across (down);
    // the partners' indexes go to hintIndexA and hintIndexB.
    bool hasRowCombo(int row, int col);
    bool hasColumnCombo(int row, int col);
    void markIntersections();
    void markBonusGemsFive();
    void markBonusGemsFour();
    void markExplosions();
    // Starts the removal of the marked cells after the firing delay.
    void removeCombo();
    bool isSpecilAndSpecil(GemCellEx* a, GemCellEx* b);
    bool find5Xiao(GemCellEx* a, GemCellEx* b);
    static bool isColorGem(const GemCellEx* cell);
    // The match pass: mark and start a removal wave, or settle the board.
    void removeAll();

    // --- Swap input and validation (swapping.cpp) ------------------------
    static constexpr int kSwapActionTag = 1;
    void onTouchDown(GemCellEx* cell) override;
    void onTouchDrag(GemCellEx* cell, DragDirection d) override;
    void onGemTouchEnded() override;
    // The field `selectedGem` holds the selection; this makes `cell` the selected one.
    void selectGem(GemCellEx* cell);
    void deselectCurrentGem();
    GemCellEx* getSideGemCell(DragDirection d) const;
    // The board is at rest: every slot of the window holds its own cell.
    bool enableExchange() const;
    // Whether a touch may select `cell`, and whether `cell` may be the other cell of a swap.
    bool isSelectable(const GemCellEx* cell) const;
    bool canTakePartInSwap(const GemCellEx* cell) const;
    void exchangeAction(GemCellEx* a, GemCellEx* b);
    void exchangeGemAction(GemCellEx* a, GemCellEx* b);
    void exchangeGemAndReverseAction(GemCellEx* a, GemCellEx* b);
    void gemMoveAction(GemCellEx* cell, qv::Vec2 point, float duration, std::function<void()> callback);
    void gemMoveAndReverseAction(GemCellEx* cell, qv::Vec2 point);
    void exchangeGemCellPos(GemCellEx* a, GemCellEx* b);
    // The forward swap of a (the dragged cell) and b has ended: commit and resolve.
    void cbGemMoveAction(GemCellEx* a, GemCellEx* b);

    // --- Clearing, falling and refilling (cascade.cpp, cascade_fall.cpp) ----
    void cbBeginExplosiveAction();
    void cbRemoveGemAction(GemCellEx* cell);
    void cbShuffleDownAction();
    void removeCellsToGaps();
    void removeGap2OnBoard();
    void cbUpdownMoveAction();
    CreatCellPosData* isCanCreateNewCell(int index);
    static bool isCanMove(const GemCellEx* cell);
    void createGap2OnBoard();
    // Moves every cell of `list` to its own board position; `callback` follows the last move.
    void shuffleDown(const std::vector<GemCellEx*>& list, float duration, std::function<void()> callback);
    void cbMarkComboAction();

    // --- Specials (power_pieces.cpp, power_pairs.cpp, color_bomb.cpp) -------
    static constexpr int kIdleAuraTag = 16777233;
    static constexpr const char* kColorBombScheduleKey = "updateExplode5XiaoGem";
    static constexpr const char* kColorBombNormalScheduleKey = "updateExplode5XiaoNormalGem";
    // The effect chain from one cell: the cell is hit and its own special
    // spreads to every cell in its reach, depth first.
    void explodeGem(int row, int col, GemCellRemoveType type);
    // Plays the firing effects of the marked specials and books their
    // points; the wait before the removal wave (0.32 s when one fired).
    float beforeExplosiveAction();
    void cellRowOrColCrushEffect(GemCellEx* cell, ComboDirection dir);
    // The cell becomes its new special: lock off, creation effect, new picture and aura.
    void cbChangeGemModifierAction(GemCellEx* cell);
    // The looping aura of the cell's special (only above application level 10).
    void cellModiferEffect(GemCellEx* cell);
    // The removal effect of a removed cell; the cell goes when it ends.
    void cellNormalCrushEffect(GemCellEx* cell);
    // What two specials swapped together do; `first` is the dragged one.
    void explodeSpecialPair(GemCellEx* first, GemCellEx* second);
    // The extra line of an explosive swapped with a line piece.
    void desertRowOrColCrush(int row, int col, ComboDirection dir);
    // A colour bomb goes off on `colour`; the partner it was swapped with may be null.
    void explode5Xiao(ELE_TYPE colour, GemCellEx* partner, GemCellEx* bomb);
    // The colour-bomb sequencers (every 0.02 s): with a special partner, and without.
    void updateExplode5XiaoGem(float dt);
    void updateExplode5XiaoNormalGem(float dt);
    void onGemExplosiveModifier(GemCellEx* cell) override;
    void onGemRowRemoveModifier(GemCellEx* cell) override;
    void onGemColumnRemoveModifier(GemCellEx* cell) override;
    void onGemHypercubeModifier(GemCellEx* cell) override;
    int colorBombState = 0;      // 0, 1, 2, 3 or 5
    int colorBombPrevState = 0;  // the phase that led into the current state

    // --- Obstacles (obstacles.cpp, viruses.cpp, bombs.cpp) -----------------
    // While the board layer shows a child of this tag no swap is made (a bomb's blast).
    static constexpr int kBlockingEffectTag = 4;
    static constexpr int kObstacleEffectDepth = 6;
    // One hit on a stone, a cloud. `removal` is what the obstacle runs when the hit destroys it.
    void judgeStoneCellTimes(GemCellEx* stone, qv::FiniteTimeAction* removal);
    void stoneCrushEffect(GemCellEx* stone);
    void judgeDiamondCloudCellTimes(GemCellEx* cloud, qv::FiniteTimeAction* removal);
    // The effect of one layer of glass breaking (none for the first of three layers).
    void glassCrushEffect(GemCellEx* glass);
    // Takes the lock off a piece; the piece stays. A locked leaf keeps its lock.
    void deleteSpecileGem(GemCellEx* cell);
    // The viruses' turn: at most one piece next to a virus source or a virus turns.
    void produceVirusGem();
    void cellChangeToVirus(GemCellEx* cell);
    // The bombs' turn: each counts down; one at the end of its count blows up.
    void updateAllBombTime();
    void bombExplode(GemCellEx* bomb);
    void cbBombExplodeEndAction();

    // --- Collect targets (goals.cpp) ---------------------------------------
    // The goal kind (COL_ITEMS_...) a removed cell of this kind counts for; 0 when none.
    static int goalKindOf(ELE_TYPE type);
    // Counts one goal item: a cell (type 0), or a sea-animal picture (type non-zero).
    int updateCollectItemsNum(GemCellEx* cell, qv::Sprite* picture, int type);
    void judgeCanCollectSeaAnima();
    // What is still missing of the level's first goal of `type`; 0 without one.
    int getItemNum(COL_ITEMS_TYPE type) const;
    int getStarNumOnBoard() const;
    // 1 or more: the refill brings a star in place of the next new piece.
    int shouldCreateStar();
    // Collects the stars standing on their exits; true when it did (the fall starts again).
    bool isCanJudgeShouldCollectStar();

    // --- Scoring and round end (scoring.cpp) ---------------------------------
    static constexpr const char* kBonusScheduleKey = "updateGameOverExplode";
    // The entries of `scoreTally`: what one removal wave removed (6 and 13 are never fed).
    enum ScoreTallyEntry {
        kMatchCount = 0,
        kVirusCount = 1,
        kLeafCount = 2,
        kStoneHitCount = 3,
        kSeaAnimalCount = 4,
        kCloudHitCount = 5,
        kGlassCount = 7,
        kLineRemoveCount = 8,
        kExplosiveRemoveCount = 9,
        kHypercubeRemoveCount = 10,
        kLineFiredCount = 11,
        kExplosiveFiredCount = 12,
    };
    void initScoreStruct();
    int reckonScore(int combo) const;
    void resetInvincibleStatus();
    // A floating label of `points` over the cell; nothing for 0 or less.
    void showCellScore(GemCellEx* cell, int points);
    // One tick of the end-of-round bonus (every 0.02 s).
    void updateGameOverExplode(float dt);
    // Turns one leftover move into a special worth 2500; false when no move is left.
    bool setGemEffectCrushAndExplode();
    void cbWaiteOver();
    void cbGameWinAction();
    int bonusState = 0;      // 0 … 5
    int bonusPrevState = 0;  // the phase that led into the current state

    // --- Move search, hint and reshuffle (move_search.cpp) ---------------------
    static constexpr const char* kRefreshScheduleKey = "updateRfresh";
    // Whether any move exists in the window; then `moveIndex`, hintIndexA and
    // hintIndexB describe one of them, chosen at random (moveIndex 1000 for
    // a pair of specials or a colour bomb beside a gem).
    bool hasPossibleCombos(int* moveIndex);
    bool canChangePosCell(const GemCellEx* a, const GemCellEx* b) const;
    void showHint();
    void hideHint();
    // The idle timer: the hint after four seconds without input.
    void updateUserSeachCellTime(float dt);
    // The one-second no-move check.
    void updateRfresh(float dt);
    // Shuffles the plain gems when no move exists; five failures in a row lose the round.
    void refresh();
    void update(float dt) override;

    // --- Boosters (boosters.cpp) -------------------------------------------------
    static constexpr const char* kUsePropEvent = "event_users_use_prop";
    static constexpr const char* kUsePropClickEvent = "event_users_use_prop_click";
    static constexpr const char* kUpdatePropNumEvent = "event_update_user_prop_num";
    static constexpr const char* kUseItemWaitKey = "applyUseItemWhenStill";
    static constexpr int kPreRoundBoosterDepth = 999;
    // Shows the tip marker with the booster's picture on its target: a random
    // usable piece of the window (pickRandom), or else the selected piece.
    void updataUserItemTip(int propId, bool pickRandom);
    // The opening pan has ended: the pre-round boosters are played, then the round begins.
    void cbGameStartAction();
    // The two booster events: a booster of the round is chosen (1001 to 1004);
    // it is confirmed (1) or cancelled (anything else).
    void onUseItemChosen(int propId);
    void onUseItemClick(int confirm);

    // --- Scrolling (scrolling.cpp) -----------------------------------------------
    // The opening pan of a tall level (start() runs it on the next frame).
    void cbStartMapMoveAction();
    // At a settled board and after each scroll: scrolls when no hidden diamond is in view.
    void mapMoveActionOnDiamond();
    // A scroll of `rowsScrolled` rows has ended: the rows above the window are emptied.
    void cbMapMoveEndAction(int rowsScrolled);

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
    // The map node owns the cells; these arrays index them by board position.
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
    std::array<int, 14> scoreTally{};
    float idleTime = 0;
    int bonusTick = 0;
    int level = 0;
    std::string levelFile;  // the file the board was built from
    int appLevel = 0;
    bool isUseItemMode = false;
    int useItemId = 0;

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
    bool isCheckSeaAnima = false;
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
    // The map's place and scale for the window, and where its shown rows begin (at rest).
    void placeMap();
    float mapRestY() const;
    void layOutMap();
    void addBackgrounds();
    void addUseItemTip();
    void startRoundTimers();
    void stopRoundTimers();

    // Initial fill helpers (initial_fill.cpp).
    bool formsLine(int row, int col, ELE_TYPE colour) const;
    void chooseFillColour(GemCellEx* gem, bool& reportedStuck);

    // Matching helpers (matching.cpp).
    int lineLength(ComboDirection d) const;
    GemCellEx* lineCell(int line, ComboDirection d, int i) const;
    void applyModifier(GemCellEx* cell, GemCellModifier m);
    bool lineThroughHasPlainPiece(const GemCellEx* cell) const;
    bool hasLineThrough(int row, int col, int dRow, int dCol);
    template <class Fn>
    void forEachRun(int line, ComboDirection d, bool invincibleBreaks, Fn onRun) const;

    // Cascade helpers (cascade.cpp, cascade_fall.cpp).
    void turnNewSpecials();
    void dealSideEffects();
    void breakGlassUnder(GemCellEx* cell);
    void hitNeighbour(GemCellEx* neighbour);
    void removeMarkedCells();
    void removeCell(GemCellEx* cell);
    void finishRemovalWave();
    void shrinkAndRemove(GemCellEx* cell);
    void changeModifierSoon(GemCellEx* cell);
    bool hasMarkedPartner(const GemCellEx* cell) const;
    qv::FiniteTimeAction* removalAction();
    void emptySlotOf(GemCellEx* cell);
    bool fallStraight();
    bool fallThroughHoles(GemCellEx* cell);
    bool slideDiagonally();
    bool slideCell(GemCellEx* cell, int& nextCol);
    void spawnCell(int row, int col, CreatCellPosData& spawn);
    void moveCellTo(GemCellEx* cell, int row, int col);
    bool isHoleAt(int row, int col) const;
    bool isEmptyInWindow(int row, int col) const;
    void cbFallEndAction();
    void settleBoard();
    bool reportedSpawnRepeat_ = false;

    // Specials helpers (power_pieces.cpp, power_pairs.cpp, color_bomb.cpp).
    void sweepLine(int row, int col, int dRow, int dCol, GemCellRemoveType type, int from);
    qv::Node* addEffect(const char* csbName, qv::Vec2 at, int depth, float scale,
                        std::function<void()> atEnd = {});
    void addPairPoints(GemCellEx* first, int points);
    void blastTwoSquares(GemCellEx* first, GemCellEx* second);
    void clearShownBoard();
    bool canExplode5Xiao(ELE_TYPE colour, const GemCellEx* bomb) const;
    std::vector<GemCellEx*> colorBombTargets(ELE_TYPE colour) const;
    void shootColorBombStars(ELE_TYPE colour, GemCellEx* partner, GemCellEx* bomb, GemCellModifier kind);
    void starLanded(GemCellEx* target, GemCellModifier kind);
    void afterLastStar(GemCellEx* bomb, GemCellModifier kind);
    void stepColorBombSequence(bool firesSpecials);
    void updateColorBombRunning();
    std::vector<qv::RefPtr<GemCellEx>> bombsGoingOff_;  // charging, shooting or waiting for their wave
    int colorBombsPending_ = 0;                         // of those, the ones no sequencer has taken yet
    GemCellEx* nextColorBombSpecial() const;
    bool waitForStillBoard(int ticks);

    // Bonus helpers (scoring.cpp).
    void fireSpecialsLeft();
    GemCellEx* randomPieceToConvert();
    bool reportedNoPieceToConvert_ = false;

    // Move search helpers (move_search.cpp).
    bool lineAfterSwap(GemCellEx* a, GemCellEx* b, int& moveIndex);
    void pulse(int position, float factor, double up, double wait);
    void shuffleCells();
    std::vector<qv::RefPtr<GemCellEx>> hintCells_;  // the cells the hint pulses

    // Frame helpers (frame.cpp).
    bool isFrameGap(int row, int col) const;
    qv::Sprite* addFramePiece(const char* kind, qv::Vec2 at, float rotation, int depth);
    void drawBoardCorners();
    void drawEdge(int edge);
    void drawHoles();

    // Obstacle helpers (obstacles.cpp, viruses.cpp).
    qv::Node* playEffectOnCell(const char* csbName, const GemCellEx* cell, std::function<void()> done = {});
    void collectVirusCandidates(const std::vector<GemCellEx*>& from, std::vector<GemCellEx*>& plain,
                                std::vector<GemCellEx*>& special) const;
    float virusSpreadRotation(const GemCellEx* cell) const;
    // Booster helpers (boosters.cpp).
    struct PendingUseItem {
        int propId = 0;
        qv::RefPtr<GemCellEx> target;
    };
    void addUseItemListeners();
    void setItemTarget(GemCellEx* cell);
    void dropUseItemTarget();
    bool isUsableTarget(const GemCellEx* cell) const;
    bool isRoundDecided() const;
    void applyPendingUseItems();
    void useItem(int propId, GemCellEx* target);
    void fireUseItem(GemCellEx* target, GemCellModifier modifier);
    GemCellEx* nearestRowPartner(const GemCellEx* target) const;
    void flyPreRoundBooster(int propId, GemCellEx* target);
    void cbPreRoundBoosterLanded(int propId, GemCellEx* target);
    void beginRound();
    qv::EventListenerTouchOneByOne* touchWatch_ = nullptr;  // see onEnter
    int touchesOnBoard_ = 0;
    qv::RefPtr<GemCellEx> itemTargetHold_;         // keeps itemTargetGem alive while it is the target
    std::vector<PendingUseItem> pendingUseItems_;  // confirmed, waiting for a still board
    // Scrolling helpers (scrolling.cpp).
    static constexpr const char* kStartMapMoveKey = "cbStartMapMoveAction";
    bool hasHiddenDiamondInView() const;
    void scrollMap(int rowsToScroll, float frameShiftA, float frameShiftB);
    void emptyRowsAboveWindow();

    // Level reading helpers (level_reading.cpp).
    void readElementsLayer(qv::TiledMap* map);
    void readBoardLayer(qv::TiledMap* map);
    void readGlassLayer(qv::TiledMap* map);
    void readObjects(qv::TiledMap* map);
    void readLockLayer(qv::TiledMap* map);
    void addStarExit(int row, int col);
    void addSeaAnimal(const qv::ValueMap& object);
    void placeCell(GemCellEx* cell, int row, int col, int zOrder);
};
