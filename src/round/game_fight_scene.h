// The scene in which one level is played. It owns the board and the
// heads-up display, starts the tutorial on the first levels, and is the one
// receiver of everything that happens in the round: the board's reports
// (turned into the display's moves, score and goals, the combo
// announcements and the goal flights), the display's buttons, and the
// answers of every dialog that opens over the round. It runs the
// out-of-moves offer (gems first, a video after a refusal), sells boosters
// and extra moves for gems, credits store purchases, grants the video
// reward, and leaves towards the level map or the next level, always
// through the loading screen.
//
// The dialogs are children of the scene under fixed keys (tags) and draw
// orders. Each is made by a factory of its own (src/round/dialogs/); a
// dialog that cannot be made is logged in one line and the round plays on
// without it: the back key then leaves for the level map when even the
// pause dialog cannot open. The win dialog keeps the win in the player's
// data.
//
// Its methods live in one file per concern: construction, lifecycle, the
// back key and the window's size (game_fight_scene.cpp), the board's
// reports and the out-of-moves offer (round_reports.cpp), gems, boosters
// and purchases (round_purchases.cpp), the dialogs' answers and leaving
// (round_dialog_answers.cpp). Depends on the board, the display, the round
// effects, the store's products, the social session, the loading screen,
// the player data, the sound manager and the host bridge.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "board/board_layer_delegate.h"
#include "platform/runtime/events.h"
#include "platform/scene/scene.h"
#include "round/buy_layer_delegate.h"
#include "round/confirm_buy_prop_delegate.h"
#include "round/guide_layer_delegate.h"
#include "round/lose_layer_delegate.h"
#include "round/pause_layer_delegate.h"
#include "round/play_layer.h"
#include "round/play_layer_delegate.h"
#include "round/select_ready_layer_delegate.h"
#include "round/win_layer_delegate.h"
#include "social/fb_reward_layer_delegate.h"
#include "social/no_connect_delegate.h"
#include "store/shop_layer_delegate.h"
#include "store/watch_radio_layer_delegate.h"

class BoardLayer;

class GameFightScene : public qv::Layer,
                       public BoardLayerDelegate,
                       public WinLayerDelegate,
                       public LoseLayerDelegate,
                       public PauseLayerDelegate,
                       public PlayLayerDelegate,
                       public WatchRadioLayerDelegate,
                       public ConfirmBuyPropDelegate,
                       public ShopLayerDelegate,
                       public BuyLayerDelegate,
                       public SelectReadyLayerDelegate,
                       public NoConnectDelegate,
                       public FbRewardLayerDelegate,
                       public GuideLayerDelegate {
public:
    // Keys (tags) of the scene's children.
    static constexpr int kBoardTag = 65553;
    static constexpr int kPlayLayerTag = 1118465;
    static constexpr int kWinTag = 69633;
    static constexpr int kLoseTag = 69889;
    static constexpr int kConfirmBuyPropTag = 286330897;
    static constexpr int kBuyLayerTag = 272;
    static constexpr int kShopTag = 285282321;
    static constexpr int kSelectReadyTag = 269553681;
    static constexpr int kNoConnectTag = 269553681;  // the level-start dialog's key: one replaces the other
    static constexpr int kFbRewardTag = 286265616;
    static constexpr int kPauseTag = 65537;
    static constexpr int kWatchRadioTag = 4369;
    static constexpr int kGuideRewardTag = 269549825;
    // Draw orders.
    static constexpr int kBackgroundZ = 0, kBoardZ = 1, kPlayLayerZ = 2, kRoundEndZ = 3,
                         kConfirmBuyPropZ = 50, kBuyLayerZ = 98, kDialogZ = 99, kWatchRadioZ = 100,
                         kGuideRewardZ = 100, kPauseFromButtonZ = 101, kPauseFromBackKeyZ = 99,
                         kNoConnectZ = 1001;
    static constexpr int kLastLevel = 160;
    static constexpr int kExtraMoves = 5;
    static constexpr int kExtraMovesPrice = 70;
    static constexpr const char* kVideoEvent = "watchvedio";
    static constexpr const char* kPurchaseEvent = "checkpay";

    static qv::Scene* scene(int level);
    static GameFightScene* create(int level);
    using Layer::init;
    bool init(int levelNumber);
    ~GameFightScene() override;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // Lays the round out again when the window's size has changed.
    void update(float dt) override;

    // --- BoardLayerDelegate (round_reports.cpp) ------------------------------------
    void onBoardLayerGameOver(int score) override;
    void onUpdateCollectItemsNum(std::vector<CollectItem> items) override;
    void onUpdateMoves() override;
    void onUpdateScores(int score) override;
    void onBoardLayerGameWin(int score, int stars) override;
    void onCreateComboEffect(int combo) override;
    void onCellMoveToCollectPoint(qv::Vec2 point, COL_ITEMS_TYPE kind, qv::Sprite* picture) override;
    void onAdd5Moves(qv::Vec2 point) override;

    // --- WinLayerDelegate, LoseLayerDelegate, PauseLayerDelegate (round_dialog_answers.cpp)
    void onWinLayerRetryCopy() override;
    void onWinLayerNextCopy(qv::Node* winDialog) override;
    void onWinLayerExitCopy() override;
    void onLoseLayerRetryCopy() override;
    void onLoseLayerExitCopy() override;
    void onPauseLayerRetryCopy() override;
    void onPauseLayerHomeCopy() override;

    // --- PlayLayerDelegate (game_fight_scene.cpp, round_purchases.cpp) ----------------
    void onPlayLayerPauseButtonClick() override;
    void onPlayLayerPropClick(int propId) override;

    // --- WatchRadioLayerDelegate (round_reports.cpp) --------------------------------
    void onRadioLayerBuyBtnClick() override;
    void onRadioLayerCloseBtnClick() override;

    // --- ConfirmBuyPropDelegate, ShopLayerDelegate, BuyLayerDelegate (round_purchases.cpp)
    void onConfirmBuyPropBuy(int propId, qv::Node* dialog) override;
    void onConfirmBuyAddGoldClick() override;
    void onConfirmBuyCloseClick() override;
    void onShopLayerBuyItem(const char* productId) override;
    void onBuyLayerBuyBtnClick(int value) override;
    void onBuyLayerCloseBtnClick() override;

    // --- SelectReadyLayerDelegate, NoConnectDelegate, FbRewardLayerDelegate,
    //     GuideLayerDelegate (round_dialog_answers.cpp) --------------------------------
    void onConnectFbClick() override;
    void onSelectRLayerItemClick(int propId, qv::Node* dialog) override;
    void onSelectRLayerCloseClick() override;
    void onNoConnectBtnClick() override;
    void onFbRewardLayerClick() override;
    void onGuideLayerReward() override;
    void onGuideLayerEnd() override;

    // The application events the scene hears once it is on screen.
    void onVideoWatched();
    void onPurchaseEnded(const std::string& productId);

    int level = 0;
    qv::Size winSize;
    PlayLayer* playLayer = nullptr;
    BoardLayer* boardLayer = nullptr;
    int lastScore = 0;

protected:
    // --- The dialogs, one factory each (src/round/dialogs/) -------------------------
    // Each makes its dialog with this scene as its delegate, or gives null:
    // the factory of a dialog not built yet always does.
    virtual qv::Node* makeWinLayer(int score, int stars);
    virtual qv::Node* makeLoseLayer(int score);
    virtual qv::Node* makePauseLayer();
    virtual qv::Node* makeConfirmBuyProp(int propId);
    virtual qv::Node* makeBuyLayer();
    virtual qv::Node* makeWatchRadioLayer();
    virtual qv::Node* makeShopLayer();
    virtual qv::Node* makeSelectReadyLayer();
    virtual qv::Node* makeNoConnect();
    virtual qv::Node* makeFbRewardLayer();
    virtual qv::Node* makeGuideLayer();
    virtual qv::Node* makeGuideRewardLayer();
    // Closes the level-start dialog as it closes when another dialog takes its place.
    virtual void closeSelectReadyLayer(qv::Node* dialog);

private:
    void addBackground();
    void fitBackground();
    void onBackKey();
    // Adds a dialog a factory made, under its key, at its draw order; none: one log line, and null.
    qv::Node* open(qv::Node* dialog, const char* what, int tag, int z);
    // The dialog under that key slides out, if one is open.
    void closeDialog(int tag);
    void refreshGems(int tag);
    bool isGuideOrBonusRunning() const;
    void openPause(int z);
    void openLevelStart();
    void openGemStore();
    void leaveToMap();
    void onSocialLogin(int result);
    // Play goes on after a loss with five more moves on the display and the board.
    void resumeWithExtraMoves();

    qv::Sprite* background_ = nullptr;
    qv::Size laidOutFor_;
    // Held, so that taking them away stays safe after the dispatcher has dropped them (a reset).
    qv::RefPtr<qv::EventListener> keyListener_;
    std::vector<qv::RefPtr<qv::EventListener>> eventListeners_;
    // The round waits for its out-of-moves video: a video watched at any other time adds nothing.
    bool awaitingVideo_ = false;
    bool roundWon_ = false;
    // Gone with the scene: a social login answer that comes after it has no one to tell.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
