// The store's dialogs over a scene of their own, until the map and the round
// own them: the owner tells what each dialog asked of it, asks the host as
// the map and the round do (buyItem), and answers "checkpay" with the one
// crediting of the store and a refresh of the open shop, as their listeners
// do. The game's fixture around it: the engine, a recording host, silent
// audio and the scene routes.
#pragma once

#include <string>
#include <vector>

#include "app/game_fixture.h"
#include "platform/runtime/director.h"
#include "services/host_bridge.h"
#include "services/host_callbacks.h"
#include "store/best_value_layer.h"
#include "store/best_value_offer.h"
#include "store/product_table.h"
#include "store/shop_layer.h"
#include "store/watch_radio_layer.h"
#include "ui/scene_holding.h"

class StoreOwner : public qv::Layer,
                   public ShopLayerDelegate,
                   public BestValueLayerDelegate,
                   public WatchRadioLayerDelegate {
public:
    static StoreOwner* create() { return qv::createAutoreleased<StoreOwner>(); }

    void onEnterTransitionDidFinish() override {
        Layer::onEnterTransitionDidFinish();
        qv::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            HostCallbacks::kPurchaseEvent, [this](qv::EventCustom* event) {
                answers.push_back(event->getUserData().asString());
                creditPurchase(answers.back());
                qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
                    ShopLayer::kGemsChangedEvent);
            });
    }
    ~StoreOwner() override {
        qv::Director::getInstance()->getEventDispatcher()->removeCustomEventListeners(
            HostCallbacks::kPurchaseEvent);
    }

    void onShopLayerBuyItem(const char* productId) override {
        told.push_back(std::string("buy ") + productId);
        buyItem(productId);
    }
    void onBestValueLayerBuyBtnClick(int goods) override {
        told.push_back("goods " + std::to_string(goods));
        buyItem(best_value::productOfGoods(goods));
    }
    void onBestValueLayerCloseBtnClick() override { told.push_back("offer over"); }
    void onRadioLayerBuyBtnClick() override { told.push_back("watch"); }
    void onRadioLayerCloseBtnClick() override { told.push_back("declined"); }

    std::vector<std::string> told;     // what the dialogs asked, in order
    std::vector<std::string> answers;  // the purchase answers heard
};

// The text a dialog (or any node) shows in its text node of that name.
std::string textOf(qv::Node* dialog, const std::string& name);

class StoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        owner = StoreOwner::create();
        show(sceneHolding(owner));
    }

    // Adds a dialog to the owner as its scene would, and lets it slide in. The
    // test keeps it alive, to look at it once it has gone.
    template <typename Dialog>
    Dialog* open(Dialog* dialog, int tag, int z = 99) {
        EXPECT_NE(dialog, nullptr);
        if (!dialog) return nullptr;
        kept.emplace_back(dialog);
        dialog->delegate = owner;
        owner->addChild(dialog, z, tag);
        advance(0.5);
        return dialog;
    }
    static bool isOpen(qv::Node* dialog) { return dialog && dialog->getParent() != nullptr; }

    StoreOwner* owner = nullptr;
    std::vector<qv::RefPtr<qv::Node>> kept;
};
