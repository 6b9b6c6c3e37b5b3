// Gems and boosters in the round: a booster tapped on the display (used,
// or offered for sale when none is left), booster purchases (an in-round
// booster gains three, a pre-round one is set to three), five more moves
// for 70 gems, the gem store, and crediting what the host's store sold.
// Too few gems opens the gem store over the offer; nothing is charged.
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "round/booster_catalog.h"
#include "round/game_fight_scene.h"
#include "services/host_bridge.h"
#include "services/user_data.h"
#include "store/product_table.h"
#include "store/shop_layer.h"
#include "ui/popup_layer.h"

namespace {
constexpr const char* kUsePropEvent = "event_users_use_prop";
constexpr const char* kSelectBoosterEvent = "event_update_selectlayer_item_type";
constexpr int kLastInRoundBooster = 1004;
constexpr int kBoughtBoosters = 3;

void dispatch(const char* event, const qv::Value& payload = qv::Value()) {
    qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event, payload);
}
}  // namespace

void GameFightScene::onPlayLayerPropClick(int propId) {
    if (isGuideOrBonusRunning()) return;
    if (UserData::getInstance()->getOnePropInfo(propId) < 1) {
        open(makeConfirmBuyProp(propId), "ConfirmBuyProp", kConfirmBuyPropTag, kConfirmBuyPropZ);
        return;
    }
    // The board takes the booster off the count once the player confirms its target.
    dispatch(kUsePropEvent, propId);
    playLayer->ChangeTypeToUseProp(propId);
}

void GameFightScene::onConfirmBuyPropBuy(int propId, qv::Node* dialog) {
    UserData* data = UserData::getInstance();
    const int balance = data->getUserGoals();
    const int price = boosterPrice(propId);
    if (price > balance) {
        openGemStore();  // the confirmation stays beneath, for when the store closes
        return;
    }
    {
        // The gems and the boosters they bought are kept together or not at all.
        UserData::SaveTogether together;
        data->setUserGoals(balance - price);
        bool inRound = propId <= kLastInRoundBooster;
        data->updatePropInfo(propId,
                             inRound ? data->getOnePropInfo(propId) + kBoughtBoosters : kBoughtBoosters);
    }
    if (propId <= kLastInRoundBooster) {
        dispatch(PlayLayer::kUpdatePropNumEvent);
        closeDialog(kConfirmBuyPropTag);
        return;
    }
    if (auto* confirmation = dynamic_cast<PopupLayer*>(dialog)) confirmation->RunMoveEndAction();
    openLevelStart();  // which now shows the three bought
}

void GameFightScene::onConfirmBuyAddGoldClick() {
    openGemStore();
}

void GameFightScene::onConfirmBuyCloseClick() {
    openLevelStart();
}

void GameFightScene::onShopLayerBuyItem(const char* productId) {
    if (productId) buyItem(productId);
}

void GameFightScene::onBuyLayerBuyBtnClick(int) {
    UserData* data = UserData::getInstance();
    const int balance = data->getUserGoals();
    if (balance < kExtraMovesPrice) {
        openGemStore();
        return;
    }
    data->setUserGoals(balance - kExtraMovesPrice);
    closeDialog(kBuyLayerTag);
    resumeWithExtraMoves();
}

void GameFightScene::onBuyLayerCloseBtnClick() {
    UserData* data = UserData::getInstance();
    data->setdeleteAdd5MovesTimes(data->getdeleteAdd5MovesTimes() + 1);
    open(makeLoseLayer(lastScore), "LoseLayer", kLoseTag, kRoundEndZ);
}

void GameFightScene::onSelectRLayerItemClick(int propId, qv::Node*) {
    if (UserData::getInstance()->getOnePropInfo(propId) < 1) {
        closeSelectReadyLayer(getChildByTag(kSelectReadyTag));
        open(makeConfirmBuyProp(propId), "ConfirmBuyProp", kConfirmBuyPropTag, kConfirmBuyPropZ);
        return;
    }
    dispatch(kSelectBoosterEvent, propId);
}

void GameFightScene::onPurchaseEnded(const std::string& productId) {
    creditPurchase(productId);  // "pay_failed" and unknown ids credit nothing
    dispatch(ShopLayer::kGemsChangedEvent);
    refreshGems(kConfirmBuyPropTag);
    refreshGems(kBuyLayerTag);
}
