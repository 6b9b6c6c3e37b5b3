/*
 * Builds the gem shop from its layout and turns button presses into product ids through the kRows
 * table. The same table drives the node checks in init and the lookup in onButton, so a pack is
 * changed in one place.
 */
#include "store/shop_layer.h"

#include "platform/runtime/director.h"

ShopLayer* ShopLayer::createLayer(int mode) {
    return qv::createAutoreleased<ShopLayer>(mode);
}

bool ShopLayer::init(int shopMode) {
    if (!BaseLayer::init()) return false;
    mode = shopMode;
    DialogStyle style{kLayout, DialogStyle::kImagesBackdrop, kBackdropTag, PanelEntry::Bounce,
                      "text_gems_num"};
    if (!initDialog(style)) return false;
    need<qv::Button>("btn_close", panel());
    need("Sprite_1", panel());
    for (const Row& row : kRows) {
        qv::Node* rowNode = need(row.row, panel());
        // Each button is searched for within its own row; a missing row is already recorded by
        // need, and nodesFound below then fails.
        if (rowNode) need<qv::Button>(row.button, rowNode);
    }
    if (!nodesFound()) return false;
    // The backdrop is hidden rather than removed, and only in mode 1.
    if (qv::Node* backdrop = getChildByTag(kBackdropTag)) backdrop->setVisible(mode != kOverDialogMode);
    // Bound to the shop, the listener goes with it; another shop open at the same time keeps its own.
    auto* gemsChanged =
        qv::EventListenerCustom::create(kGemsChangedEvent, [this](qv::EventCustom*) { updateGoals(); });
    qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(gemsChanged,
                                                                                              this);
    return true;
}

void ShopLayer::onButton(int tag, qv::Button*) {
    for (const Row& row : kRows) {
        if (row.tag == tag && delegate) delegate->onShopLayerBuyItem(row.productId);
    }
}
