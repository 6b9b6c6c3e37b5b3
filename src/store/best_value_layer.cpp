/*
 * Shows one randomly chosen gem pack with a countdown that ticks through the scheduler. init
 * builds the panel, then addGoods loads the pack's own layout into it; only when both succeed does
 * the timer start. Each tick reads the time from the stored window start, so the display does not
 * drift with frame timing.
 */
#include "store/best_value_layer.h"

#include <cstdio>

#include "platform/base/random.h"
#include "platform/io/layout_reader.h"
#include "store/best_value_offer.h"
#include "ui/node_text.h"

namespace {
constexpr int kGoodsKinds = 5;
constexpr const char* kCountdownKey = "countdown";
}  // namespace

BestValueLayer* BestValueLayer::create() {
    return qv::createAutoreleased<BestValueLayer>();
}

bool BestValueLayer::init() {
    if (!BaseLayer::init()) return false;
    if (!initDialog({kLayout, DialogStyle::kImagesBackdrop, kBackdropTag, PanelEntry::Bounce, ""}))
        return false;
    need<qv::Button>("btn_close", panel());
    timeText_ = need("time_text", panel());
    if (!nodesFound() || !addGoods()) return false;
    timeText_->setLocalZOrder(kTimeTextZOrder);
    setNodeText(timeText_, best_value::countdownText(best_value::secondsIntoWindow()));
    schedule([this](float dt) { updateCountTime(dt); }, 1.0, kCountdownKey);
    return true;
}

bool BestValueLayer::addGoods() {
    goods = qv::SharedRandom::shared().uniformInt(1, kGoodsKinds);
    qv::Node* place = need("goods_node", panel());
    char layout[40];
    std::snprintf(layout, sizeof layout, kGoodsLayout, goods);
    qv::Node* shown = qv::LayoutReader::createNode(layout);
    if (!place || !shown) return false;  // the reader or the lookup said which
    // The pack's layout is checked with its own lookup, before anything of it joins the panel.
    LayoutNodes goodsNodes("BestValueLayer", layout, shown);
    goodsNodes.need<qv::Button>("btn_buy");
    if (!goodsNodes.ok()) return false;
    shown->setPosition(place->getPosition());
    panel()->addChild(shown, place->getLocalZOrder());
    // The pack arrives after initDialog has run, so its buttons are connected here.
    connectButtons(shown);
    return true;
}

void BestValueLayer::updateCountTime(float) {
    // A window that runs out during the slide-out is not ended here; decideOnMapBuilt closes it
    // later.
    if (isClosing()) return;
    int64_t secondsIn = best_value::secondsIntoWindow();
    if (!best_value::hasEnded(secondsIn)) {
        setNodeText(timeText_, best_value::countdownText(secondsIn));
        return;
    }
    // Stopping the timer first keeps the ending from running twice.
    unschedule(kCountdownKey);
    removeBackdrop();
    if (delegate) delegate->onBestValueLayerCloseBtnClick();
    RunMoveEndAction();
    best_value::endWindow();
}

void BestValueLayer::onButton(int tag, qv::Button*) {
    if (tag == kBuyTag && delegate) delegate->onBestValueLayerBuyBtnClick(goods);
}
