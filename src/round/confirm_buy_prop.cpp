/*
 * Fills one layout with the catalog's entry for a booster. The id is stored in propId at the start
 * of init and serves again later, when a button or the close reports to the delegate.
 */
#include "round/confirm_buy_prop.h"

#include <string>

#include "platform/scene/sprite.h"
#include "round/booster_catalog.h"
#include "ui/node_text.h"

namespace {
constexpr int kFirstPreRoundBooster = 2001;
constexpr int kShownWhenUnknown = 1001;
}  // namespace

ConfirmBuyProp* ConfirmBuyProp::createLayer(int boosterId) {
    return qv::createAutoreleased<ConfirmBuyProp>(boosterId);
}

bool ConfirmBuyProp::init(int boosterId) {
    if (!BaseLayer::init()) return false;
    propId = boosterId;
    DialogStyle style{kLayout, DialogStyle::kImagesBackdrop, kBackdropTag, PanelEntry::QuickBounce,
                      "text_gems_num"};
    if (!initDialog(style)) return false;
    winSize = visibleSize();
    auto* icon = need<qv::Sprite>("item_icon");
    qv::Node* price = need("text_price");
    qv::Node* name = need("item_name");
    qv::Node* description = need("item_describe");
    needAll({"Sprite_9", "btn_buy", "ui_nolivesleft_1", "btn_add_gems", "btn_close"});
    // Has to come before the lines below, which use the looked-up nodes without checking them.
    if (!nodesFound()) return false;

    const BoosterCard* card = boosterCard(propId);
    if (card) icon->setTexture(card->picture);  // the cache says so when a picture is missing
    // Comes after the picture is set, so an unknown id keeps the layout's own. Id 3000, for
    // example, shows the texts of 1001 but costs 60, since the price is looked up by propId, not
    // by the substituted card.
    if (!card) card = boosterCard(kShownWhenUnknown);
    setNodeText(price, std::to_string(boosterPrice(propId)));
    setNodeText(name, card->name);
    name->setScale(card->nameScale);
    setNodeText(description, card->description);
    return true;
}

void ConfirmBuyProp::onButton(int tag, qv::Button*) {
    if (!delegate) return;
    if (tag == kBuyTag) delegate->onConfirmBuyPropBuy(propId, this);
    if (tag == kMoreGemsTag) delegate->onConfirmBuyAddGoldClick();
}

// Only a pre-round booster's offer stood in for the level-start dialog, which the owner brings back.
void ConfirmBuyProp::onClose() {
    if (delegate && propId >= kFirstPreRoundBooster) delegate->onConfirmBuyCloseClick();
}
