// The dialogs of the level map: opening them, and what the map does when
// they report back (the level start, the booster purchase, the shop, the
// best-value offer, the social login).
#include <string>

#include "menus/map_scene.h"
#include "platform/base/log.h"
#include "platform/runtime/director.h"
#include "round/select_ready_layer.h"
#include "services/host_bridge.h"
#include "services/user_data.h"
#include "social/gamefacebook.h"
#include "store/best_value_offer.h"
#include "ui/popup_layer.h"

namespace {
qv::EventDispatcher* events() {
    return qv::Director::getInstance()->getEventDispatcher();
}
}  // namespace

// Takes a factory's result unchecked: a null dialog is logged under the name `what` and reported
// as false, and the map stays as it was. The tag given here is the only handle closeDialog() has
// on the dialog later.
bool MapScene::openDialog(qv::Node* dialog, int tag, int z, const char* what) {
    if (!dialog) {
        qv::log("MapScene: there is no %s to open", what);
        return false;
    }
    addChild(dialog, z, tag);
    return true;
}

// Looks among the map's direct children. A tag that isn't there, or a child that isn't a
// PopupLayer, is passed over in silence, so callers may close a dialog that was never opened.
void MapScene::closeDialog(int tag) {
    if (auto* dialog = dynamic_cast<PopupLayer*>(getChildByTag(tag))) dialog->RunMoveEndAction();
}

bool MapScene::openBestValue() {
    return openDialog(makeBestValueLayer(), kBestValueTag, kBestValueZ, "best-value offer");
}

void MapScene::createShopLayer(int mode) {
    openDialog(makeShopLayer(mode), kShopTag, kShopZ, "gem shop");
}

void MapScene::createSelectLayer() {
    SelectReadyLayer* dialog = SelectReadyLayer::createLayer(selectedLevel);
    if (dialog) dialog->delegate = this;
    openDialog(dialog, kSelectTag, kSelectZ, "level-start dialog");
}

// The level is remembered because the dialog is rebuilt for it after a booster purchase, when no
// click supplies it again.
void MapScene::oniScrollViewItemClick(int level) {
    selectedLevel = level;
    createSelectLayer();
}

// A booster the player owns is only announced to the open dialog by event. One that has run out
// swaps the level-start dialog for the purchase dialog, which brings it back when it ends.
void MapScene::onSelectRLayerItemClick(int propId, qv::Node*) {
    if (UserData::getInstance()->getOnePropInfo(propId) > 0) {
        events()->dispatchCustomEvent(SelectReadyLayer::kTickEvent, propId);
        return;
    }
    closeDialog(kSelectTag);  // its own close: it slides out and clears the ticks
    openDialog(makeConfirmBuyProp(propId), kConfirmBuyTag, kConfirmBuyZ, "booster purchase");
}

void MapScene::onConfirmBuyPropBuy(int propId, qv::Node* dialog) {
    UserData* data = UserData::getInstance();
    // Having exactly the price is enough. With less, the purchase dialog stays open and the shop
    // opens as well.
    if (data->getUserGoals() < kBoosterPrice) {
        createShopLayer(1);
        return;
    }
    {
        // Both or neither: a kill in between must not take the gems without giving the boosters.
        UserData::SaveTogether once;
        data->setUserGoals(data->getUserGoals() - kBoosterPrice);
        data->updatePropInfo(propId, kBoostersBought);
    }
    if (auto* purchase = dynamic_cast<PopupLayer*>(dialog)) purchase->RunMoveEndAction();
    // The level-start dialog was closed when the purchase opened, so a new one is made, after the
    // booster count has changed.
    createSelectLayer();
}

void MapScene::onConfirmBuyAddGoldClick() {
    createShopLayer(1);
}

void MapScene::onConfirmBuyCloseClick() {
    createSelectLayer();
}

void MapScene::onShopLayerBuyItem(const char* productId) {
    buyItem(productId);
}

void MapScene::onBestValueLayerBuyBtnClick(int goods) {
    const char* product = best_value::productOfGoods(goods);
    if (!product) {
        qv::log("MapScene: the best-value offer has no goods %d", goods);
        return;
    }
    buyItem(product);
}

void MapScene::onBestValueLayerCloseBtnClick() {
    if (discountButton_) discountButton_->setBright(false);
}

void MapScene::onConnectFbClick() {
    GAMEFaceBook* social = GAMEFaceBook::getInstance();
    if (social->isLoggedIn()) {
        qv::log("logout");
        social->logout();
        events()->dispatchCustomEvent(SelectReadyLayer::kLoginEvent, 0);
        return;
    }
    qv::log("login");
    // The answer can arrive after this scene is gone. The callback holds only a weak reference and
    // checks it before it touches `this`.
    std::weak_ptr<bool> alive = alive_;
    social->login([this, alive](int result, const std::string&) {
        // Read before the session stores this login's time: the day's first login earns the reward.
        if (!alive.expired()) onLoginAnswer(result, GAMEFaceBook::getInstance()->hasLoggedInToday());
    });
}

// Any result but 0 is a failure and replaces both dialogs with the notice. On success the
// level-start dialog gives way to the reward only on the day's first login; otherwise it stays
// open.
void MapScene::onLoginAnswer(int result, bool loggedInToday) {
    if (result != 0) {
        closeDialog(kConnectTag);
        closeDialog(kSelectTag);
        openDialog(makeNoConnect(), kNoConnectTag, kNoConnectZ, "no-connection notice");
        return;
    }
    qv::log("connect ok");
    events()->dispatchCustomEvent(SelectReadyLayer::kLoginEvent, 1);
    closeDialog(kConnectTag);
    if (loggedInToday) return;
    closeDialog(kSelectTag);
    openDialog(makeFbRewardLayer(), kRewardTag, kRewardZ, "social reward");
}
