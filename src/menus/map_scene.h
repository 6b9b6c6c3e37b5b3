// The level map scene: the scrolling map of the 160 levels (iScrollView),
// the frame around it ("ui/select.csb": the gem counter with its add
// button, the shop, the best-value offer and back buttons), and, when the
// host has one, a promotion of another game. A tap on a playable level
// opens the level-start dialog; a booster tapped there is ticked when the
// player has one, or sold in the booster purchase (60 gems for three).
// Opening the map may offer the best-value pack (after three losses, once a
// day, for a window of 840 s) or the social connect prompt (not logged in
// today). The map hosts the purchase listener while it is on screen and
// refreshes its counters on every answer. Back (the button or the back key,
// when no dialog is open) goes to the main menu. Each dialog it opens comes
// from a factory of its own (src/menus/map_dialogs/); one that cannot be
// made writes a line and the map goes on. Depends on the map's view, the
// level-start dialog, the store's and the social dialogs, the social
// session, the host bridge, the sound manager and the player data.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "menus/iscroll_view.h"
#include "menus/iscroll_view_delegate.h"
#include "menus/map_layer_delegate.h"
#include "platform/scene/button.h"
#include "platform/scene/scene.h"
#include "round/confirm_buy_prop_delegate.h"
#include "round/select_ready_layer_delegate.h"
#include "social/connect_fb_layer_delegate.h"
#include "store/best_value_layer_delegate.h"
#include "store/shop_layer_delegate.h"
#include "ui/promotion_button.h"

class PopupLayer;

class MapScene : public qv::Layer,
                 public MapLayerDelegate,
                 public ShopLayerDelegate,
                 public iScrollViewDelegate,
                 public ConnectFbLayerDelegate,
                 public SelectReadyLayerDelegate,
                 public BestValueLayerDelegate,
                 public ConfirmBuyPropDelegate {
public:
    static constexpr const char* kFrameLayout = "ui/select.csb";
    // Tags of the dialogs the map opens, and of its promotion button.
    static constexpr int kSelectTag = 65552, kShopTag = 16843025, kRewardTag = 16847105,
                         kConfirmBuyTag = 269488400, kBestValueTag = 1052689, kConnectTag = 65553,
                         kNoConnectTag = 65809, kPromotionTag = promotion_button::kTag;
    static constexpr int kMapZ = 1, kFrameZ = 2, kPromotionZ = 98, kSelectZ = 99, kShopZ = 99, kRewardZ = 99,
                         kConfirmBuyZ = 50, kBestValueZ = 1000, kConnectZ = 1001, kNoConnectZ = 1001;
    // Tags the frame's layout gives its buttons.
    static constexpr int kDiscountTag = 250, kShopButtonTag = 251, kBackTag = 253, kAddGemsTag = 261;
    static constexpr int kBoosterPrice = 60, kBoostersBought = 3;

    static qv::Scene* scene(int mapId);
    // The picture files the map shows first (its frame, and the map around where it opens), for the
    // loading screen to decode ahead.
    static std::vector<std::string> pictures();
    static MapScene* create(int mapId);
    using Layer::init;
    bool init(int mapId);

    void onEnter() override;
    void onEnterTransitionDidFinish() override;

    void createShopLayer(int mode);
    void createSelectLayer();
    // The frame's buttons (and the promotion): at touch-began, the click sound, then by tag.
    void onButtonClickCallBack(qv::Ref* sender, qv::TouchEventType phase);

    void onMapLayerBackCopy() override;
    void onShopLayerBuyItem(const char* productId) override;
    void oniScrollViewItemClick(int level) override;
    void onConnectFbClick() override;
    void onSelectRLayerItemClick(int propId, qv::Node* dialog) override;
    void onSelectRLayerCloseClick() override {}
    void onBestValueLayerBuyBtnClick(int goods) override;
    void onBestValueLayerCloseBtnClick() override;
    void onConfirmBuyPropBuy(int propId, qv::Node* dialog) override;
    void onConfirmBuyAddGoldClick() override;
    void onConfirmBuyCloseClick() override;

    int mapId = 0;
    int selectedLevel = 0;
    qv::Node* uiRoot = nullptr;
    iScrollView* scrollView = nullptr;

protected:
    // --- The dialogs, one factory each (src/menus/map_dialogs/) ---------------------
    // Each makes its dialog, with this scene as its delegate where it has one, or gives null.
    virtual qv::Node* makeShopLayer(int mode);
    virtual qv::Node* makeBestValueLayer();
    virtual qv::Node* makeConfirmBuyProp(int propId);
    virtual qv::Node* makeConnectFbLayer();
    virtual qv::Node* makeNoConnect();
    virtual qv::Node* makeFbRewardLayer();

private:
    bool buildFrame();
    void fitFrame();
    void addPromotion();
    void listenForBack();
    void decideOnDialogs();
    void showGemBalance();
    void onPurchaseAnswer(const std::string& payload);
    void onLoginAnswer(int result, bool loggedInToday);
    // Adds a dialog a factory made; false (and a log line naming it) when there was none.
    bool openDialog(qv::Node* dialog, int tag, int z, const char* what);
    void closeDialog(int tag);
    bool openBestValue();
    bool hasOpenDialog() const;

    qv::Button* discountButton_ = nullptr;
    qv::Node* gemsText_ = nullptr;
    bool listeningForPurchases_ = false;
    // Goes with the scene, so a login answered after the player has left touches nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
