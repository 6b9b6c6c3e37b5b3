// Building the map scene, its frame, the back key and the purchase
// listener; the dialogs it opens and answers are in map_scene_dialogs.cpp.
#include "menus/map_scene.h"

#include <string>

#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "services/host_bridge.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "social/gamefacebook.h"
#include "store/best_value_offer.h"
#include "store/product_table.h"
#include "store/shop_layer.h"
#include "ui/height_fit.h"
#include "ui/layout_nodes.h"
#include "ui/loading_show_scene.h"
#include "ui/node_text.h"
#include "ui/popup_layer.h"
#include "ui/scene_holding.h"

namespace {
constexpr const char* kMenuMusic = "sounds/game_menu.ogg";
constexpr const char* kClick = "sounds/btn_click.ogg";
constexpr const char* kFrameClip = "show4";
// Carries no amount: whoever hears it reads the balance from the player data again.
constexpr const char* kGemsChangedEvent = "event_update_goals_num";
constexpr const char* kPurchaseEvent = "checkpay";
constexpr const char* kPurchaseFailed = "pay_failed";
// The promotion, in layout units: in the bottom-left corner over the back button.
const qv::Vec2 kPromotionAt(44, 136);
// 0.66 before the height fit, which multiplies it once more in addPromotion().
constexpr float kPromotionScale = 1.1f * 0.6f;

qv::EventDispatcher* events() {
    return qv::Director::getInstance()->getEventDispatcher();
}
}  // namespace

qv::Scene* MapScene::scene(int mapId) {
    return sceneHolding(create(mapId));
}

// Gives the map's pictures first, then those the frame's layout names.
std::vector<std::string> MapScene::pictures() {
    std::vector<std::string> all = MapLayer::pictures();
    for (std::string& picture : qv::LayoutReader::picturesOf(kFrameLayout)) all.push_back(std::move(picture));
    return all;
}

MapScene* MapScene::create(int mapId) {
    return qv::createAutoreleased<MapScene>(mapId);
}

// Only a failed base layer or scroll view stops the scene; the frame and the promotion are
// optional. The frame is built before decideOnDialogs(), which may brighten the discount button
// that buildFrame() finds.
bool MapScene::init(int id) {
    if (!Layer::init()) return false;
    mapId = id;
    SoundManager::getInstance()->playBackgroundMuisc(kMenuMusic, true);
    scrollView = iScrollView::create();
    if (!scrollView) return false;
    scrollView->delegate = this;
    addChild(scrollView, kMapZ);
    if (buildFrame()) fitFrame();
    if (isCanShowNewGame()) addPromotion();
    listenForBack();
    decideOnDialogs();
    if (getIsShowNative()) {
        hideNativeAD();
        ShowBannerAD();
    }
    // Tied to this node in the scene graph, so the captured scene pointer does not outlive the
    // scene in the dispatcher.
    events()->addEventListenerWithSceneGraphPriority(
        qv::EventListenerCustom::create(kGemsChangedEvent, [this](qv::EventCustom*) { showGemBalance(); }),
        this);
    HideBannerAD();
    return true;
}

// The frame around the map; without it (its layout broken) the map still works, and the back key leaves it.
bool MapScene::buildFrame() {
    qv::Node* frame = qv::LayoutReader::createNode(kFrameLayout);
    LayoutNodes nodes("MapScene", kFrameLayout, frame);
    qv::Node* bottom = nodes.need("bottom");
    qv::Node* gemsBar = nodes.need("gems_bar", nodes.need("top"));
    // The order matters: the discount button is taken from index 2 below.
    qv::Button* buttons[] = {
        nodes.need<qv::Button>("btn_shop", bottom), nodes.need<qv::Button>("btn_back", bottom),
        nodes.need<qv::Button>("btn_discount", bottom), nodes.need<qv::Button>("btn_add_gems", gemsBar)};
    qv::Node* gems = nodes.need("text_gems_num", gemsBar);
    // Leaves before a member is set, so uiRoot, discountButton_ and gemsText_ are either filled
    // together or all stay null. One missing node is enough to drop the whole frame.
    if (!nodes.ok()) return false;
    uiRoot = frame;
    discountButton_ = buttons[2];
    gemsText_ = gems;
    addChild(uiRoot, kFrameZ);
    if (qv::ActionTimeline* timeline = qv::LayoutReader::createTimeline(kFrameLayout)) {
        uiRoot->runAction(timeline);
        timeline->play(kFrameClip, false);
    }
    for (qv::Button* button : buttons) {
        button->addTouchEventListener(
            [this](qv::Ref* sender, qv::TouchEventType phase) { onButtonClickCallBack(sender, phase); });
    }
    // Starts dim, and a tap opens the offer only while it is bright; decideOnDialogs() lights it
    // when the offer says so.
    discountButton_->setBright(false);
    showGemBalance();
    return true;
}

// Each part of the frame is a container the size of the canvas: what it holds is fitted to the
// screen's height. (Fitting the containers themselves would widen them from their left edge on a tall
// screen, pushing the buttons on the right off it, and narrow them on a tablet.)
void MapScene::fitFrame() {
    for (qv::Node* part : uiRoot->getChildren()) height_fit::fitChildren(part);
}

// Height and scale follow the screen while the distance from the left edge stays fixed. With a fit
// factor of 1.2 the button sits at x 44, y 136 * 1.2 = 163.2, at scale 0.66 * 1.2 = 0.792.
void MapScene::addPromotion() {
    qv::Button* promotion = promotion_button::create();
    if (!promotion) return;
    promotion->setPosition(kPromotionAt.x, kPromotionAt.y * height_fit::factor());
    promotion->setScale(kPromotionScale * height_fit::factor());
    addChild(promotion, kPromotionZ);
    promotion->addTouchEventListener(
        [this](qv::Ref* sender, qv::TouchEventType phase) { onButtonClickCallBack(sender, phase); });
}

void MapScene::listenForBack() {
    auto* keys = qv::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](qv::KeyCode key, qv::Event*) {
        qv::log("replaceScene(MainMenuScene::scene())");
        // Back is ignored here while a dialog is up, so the key cannot leave the map from under
        // it.
        if (key == qv::KeyCode::Back && !hasOpenDialog())
            qv::Director::getInstance()->replaceScene(LoadingShowScene::scene(1, 1));
    };
    events()->addEventListenerWithSceneGraphPriority(keys, this);
}

// Looks for the dialogs among the scene's direct children by tag. A new dialog's tag has to be
// added to this list, or the back key will leave the map while it is open. The promotion's tag is
// left out because that button must not block the key.
bool MapScene::hasOpenDialog() const {
    for (int tag :
         {kSelectTag, kConnectTag, kNoConnectTag, kBestValueTag, kShopTag, kRewardTag, kConfirmBuyTag}) {
        if (getChildByTag(tag)) return true;
    }
    return false;
}

// Runs once, while the scene is being built. The best-value offer goes before the connect prompt:
// when it is due the prompt is not opened, even for a player who has not logged in today.
void MapScene::decideOnDialogs() {
    GAMEFaceBook* social = GAMEFaceBook::getInstance();
    best_value::MapOffer offer =
        best_value::decideOnMapBuilt(social->hasShowBestValueToday(), [this] { return openBestValue(); });
    if (!offer.due && !social->isLoggedIn() && !social->hasLoggedInToday())
        openDialog(makeConnectFbLayer(), kConnectTag, kConnectZ, "social connect prompt");
    // The button is null when the frame could not be built, though the offer is still decided
    // then.
    if (offer.discountBright && discountButton_) discountButton_->setBright(true);
    if (offer.ended) onBestValueLayerCloseBtnClick();
}

void MapScene::showGemBalance() {
    setNodeText(gemsText_, std::to_string(UserData::getInstance()->getUserGoals()));
}

// Scores are fetched on each entry rather than once in init(), and only for a logged-in player.
void MapScene::onEnter() {
    Layer::onEnter();
    GAMEFaceBook* social = GAMEFaceBook::getInstance();
    if (social->isLoggedIn()) social->fetchAllScores();
}

// A scene can finish entering more than once, for example when one pushed over it is popped. The
// flag keeps a second listener from being added, which would credit the same purchase twice.
void MapScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (listeningForPurchases_) return;
    listeningForPurchases_ = true;
    // Bound to the scene, so it goes with it and leaves the next scene's listener alone.
    events()->addEventListenerWithSceneGraphPriority(
        qv::EventListenerCustom::create(
            kPurchaseEvent, [this](qv::EventCustom* e) { onPurchaseAnswer(e->getUserData().asString()); }),
        this);
}

// The credit comes first because the refreshes after it show the new balance. They run on a failed
// payment too, with nothing added. A dialog that is not open gives a null cast and is skipped.
void MapScene::onPurchaseAnswer(const std::string& payload) {
    creditPurchase(payload);  // "pay_failed" and unknown ids credit nothing
    if (payload == kPurchaseFailed) qv::log("pay PAY_FAILED");
    if (auto* offer = dynamic_cast<PopupLayer*>(getChildByTag(kBestValueTag))) offer->RunMoveEndAction();
    if (auto* purchase = dynamic_cast<PopupLayer*>(getChildByTag(kConfirmBuyTag))) purchase->updateGoals();
    events()->dispatchCustomEvent(ShopLayer::kGemsChangedEvent);
    // Reaches this scene's own listener from init(), which redraws the gem counter.
    events()->dispatchCustomEvent(kGemsChangedEvent);
}

// Acts on touch-began alone, so the later phases of the same tap do nothing more. The sound comes
// before the tag is looked at: a tap on the dim discount button clicks but opens nothing.
void MapScene::onButtonClickCallBack(qv::Ref* sender, qv::TouchEventType phase) {
    auto* button = dynamic_cast<qv::Button*>(sender);
    if (phase != qv::TouchEventType::Began || !button) return;
    SoundManager::getInstance()->playEffect(kClick, false);
    switch (button->getTag()) {
        case kPromotionTag:
            showNewGame();
            break;
        case kDiscountTag:
            if (button->isBright()) openBestValue();
            break;
        case kShopButtonTag:
        case kAddGemsTag:
            createShopLayer(0);
            break;
        case kBackTag:
            onMapLayerBackCopy();
            break;
        default:
            break;
    }
}

// Goes to the same scene as the back key, but without asking whether a dialog is open.
void MapScene::onMapLayerBackCopy() {
    qv::Director::getInstance()->replaceScene(LoadingShowScene::scene(1, 1));
}
