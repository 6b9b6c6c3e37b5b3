// The gem shop: six packs, each in a row of the panel named by its price
// ("0.99" ... "49.99") with its buy button, the player's balance, and close.
// A buy button asks the delegate (the scene that opened the shop) to buy the
// product and leaves the shop open; the balance follows every purchase
// answer through "event_update_goals_num_of_shop" while the shop is open.
// Mode 1 is the shop opened over another dialog: no dimming of its own.
// Close and the back key slide it out and tell nobody. A layout without a
// node the shop needs gives null (one log line). Depends on the dialog base.
#pragma once

#include <array>

#include "store/shop_layer_delegate.h"
#include "ui/popup_layer.h"

class ShopLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_shop.csb";
    static constexpr int kOverDialogMode = 1;
    // What the purchase listeners send when the balance may have changed; the open shop shows it.
    static constexpr const char* kGemsChangedEvent = "event_update_goals_num_of_shop";

    // A pack's row, its buy button and the tag the layout gives it, and what it sells.
    struct Row {
        const char* row;
        const char* button;
        int tag;
        const char* productId;
    };
    static constexpr std::array<Row, 6> kRows{{
        {"0.99", "btn_buy_1", 9, "com.quorvale.gems25"},
        {"2.99", "btn_buy_2", 59, "com.quorvale.gems80"},
        {"4.99", "btn_buy_3", 65, "com.quorvale.gems135"},
        {"9.99", "btn_buy_4", 71, "com.quorvale.gems275"},
        {"19.99", "btn_buy_5", 77, "com.quorvale.gems575"},
        {"49.99", "btn_buy_6", 83, "com.quorvale.gems1475"},
    }};

    static ShopLayer* createLayer(int mode);
    using PopupLayer::init;
    bool init(int mode);

    ShopLayerDelegate* delegate = nullptr;
    int mode = 0;

protected:
    void onButton(int tag, qv::Button* button) override;
};
