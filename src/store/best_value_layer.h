// The best-value offer: one of five discounted gem packs (drawn at random
// each time it opens), its own layout "ui/buy_discount_goods_%d.csb" placed
// where the panel's "goods_node" is, a buy button (tag 158) and the time
// left in the window, counted down once a second. Buy asks the delegate
// (the level map) for the goods and leaves the offer open; close and the
// back key slide it out and leave the window running. When the window has
// ended the offer ends it: it tells the delegate, slides out and stores the
// window closed. A layout without a node it needs gives null (one log
// line). Depends on the dialog base and the offer's window.
#pragma once

#include "store/best_value_layer_delegate.h"
#include "ui/popup_layer.h"

class BestValueLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_bestvalue.csb";
    static constexpr const char* kGoodsLayout = "ui/buy_discount_goods_%d.csb";
    static constexpr int kBuyTag = 158;
    static constexpr int kTimeTextZOrder = 100;

    static BestValueLayer* create();
    bool init() override;

    // Once a second: the time left, or the end of the window.
    void updateCountTime(float dt);

    BestValueLayerDelegate* delegate = nullptr;
    int goods = 1;  // 1 to 5

protected:
    void onButton(int tag, qv::Button* button) override;

private:
    bool addGoods();

    qv::Node* timeText_ = nullptr;
};
