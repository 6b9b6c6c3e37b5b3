/*
 * Carries a dialog from its building to its removal. initDialog comes first: it makes the
 * backdrop, layout and panel, connects the buttons and records the screen size that later slides
 * use. Touches and the back key then reach hooks that a derived dialog may override, and the
 * closing paths shown here end in slideOut, which sets closing_, moves the node and runs a
 * callback that removes the dialog. Nothing here sets closing_ back, so a dialog closes once.
 */
#include "ui/popup_layer.h"

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/scene/sprite.h"
#include "services/class_name.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "ui/height_fit.h"
#include "ui/node_text.h"

namespace {
constexpr float kBackdropScaleY = 4.0f;
constexpr float kBounceDepth = 10;
constexpr float kBounceDown = 0.1f;
}  // namespace

bool PopupLayer::initDialog(const DialogStyle& style) {
    visible_ = qv::Director::getInstance()->getVisibleSize();
    if (qv::Sprite* backdrop = qv::Sprite::create(style.backdrop)) {
        backdrop->setPosition(visible_.width / 2, visible_.height / 2);
        backdrop->setScaleY(kBackdropScaleY);
        addChild(backdrop, 0, style.backdropTag);
    }  // without its picture the dialog still works, undimmed (the cache said what is missing)
    layout_ = qv::LayoutReader::createNode(style.layout);
    nodes_ = LayoutNodes(classNameOf(*this), style.layout, layout_);
    if (!layout_) return false;  // the reader said why
    addChild(layout_, 1);
    // The fit must come before dropPanelIn, which reads the panel's current position as the place
    // to land.
    height_fit::fitChildren(layout_);
    panel_ = need("bg");
    if (!panel_) return false;
    dropPanelIn(style.entry, style.entrySeconds);
    connectButtons(layout_);
    gemCount_ = style.gemCount;
    // The result is not needed here: a missing counter is remembered by nodes_ and makes the final
    // nodesFound() false.
    if (!gemCount_.empty()) need(gemCount_);
    updateGoals();
    return nodesFound();
}

void PopupLayer::dropPanelIn(PanelEntry entry, float seconds) {
    if (entry == PanelEntry::None) return;
    qv::Vec2 home = panel_->getPosition();
    panel_->setPositionY(visible_.height);
    std::vector<qv::FiniteTimeAction*> steps{qv::MoveTo::create(seconds, home)};
    // The two moves cancel out, so the panel rests exactly at home. With a 0.2 s drop, Bounce
    // takes 0.4 s in all and QuickBounce 0.37 s.
    if (entry != PanelEntry::Drop) {
        float up = entry == PanelEntry::Bounce ? 0.1f : 0.07f;
        steps.push_back(qv::MoveBy::create(kBounceDown, qv::Vec2(0, -kBounceDepth)));
        steps.push_back(qv::MoveBy::create(up, qv::Vec2(0, kBounceDepth)));
    }
    panel_->runAction(qv::Sequence::create(steps));
}

void PopupLayer::connectButtons(qv::Node* node) {
    for (qv::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<qv::Button*>(child)) {
            button->addTouchEventListener(
                [this](qv::Ref* sender, qv::TouchEventType phase) { onBtnClickCallBack(sender, phase); });
        }
        connectButtons(child);
    }
}

void PopupLayer::onBtnClickCallBack(qv::Ref* sender, qv::TouchEventType phase) {
    if (phase != qv::TouchEventType::Began || closing_) return;
    auto* button = dynamic_cast<qv::Button*>(sender);
    if (!button) return;
    SoundManager::getInstance()->playEffect("sounds/btn_click.ogg", false);
    if (button->getTag() != kCloseTag) {
        onButton(button->getTag(), button);
        return;
    }
    if (!canClose()) return;
    removeBackdrop();
    // closing_ is still false while onClose runs, so if an override starts its own slide-out
    // there, the RunMoveEndAction below does nothing.
    onClose();
    RunMoveEndAction();
}

void PopupLayer::onKeyReleased(qv::KeyCode key, qv::Event*) {
    if (key == qv::KeyCode::Back && !closing_) onBack();
}

void PopupLayer::onButton(int, qv::Button*) {}

void PopupLayer::onClose() {}

void PopupLayer::onBack() {
    qv::log("buy layer");
    removeBackdrop();
    RunMoveEndAction();
}

void PopupLayer::removeBackdrop() {
    // Only the fixed tag is looked for; a backdrop given another backdropTag stays, and as a child
    // of the dialog it slides away with it.
    removeChildByTag(kBackdropTag);
}

void PopupLayer::RunMoveEndAction() {
    slideOut(this, kSlideSeconds, [this] { onMoveEndCallBack(this, nullptr); });
}

void PopupLayer::RunBuyMoveEndAction() {
    slideOut(this, kSlideSeconds, [this] { onBuyMoveEndCallBack(this, nullptr); });
}

void PopupLayer::slideOut(qv::Node* mover, float seconds, std::function<void()> done) {
    // With a null mover nothing starts: closing_ stays false and done is never called.
    if (closing_ || !mover) return;  // a second close would tell the owner twice
    closing_ = true;
    mover->runAction(qv::Sequence::create(
        {qv::MoveBy::create(seconds, qv::Vec2(0, -visible_.height)), qv::CallFunc::create(std::move(done))}));
}

qv::Vec2 PopupLayer::liftPanelAboveScreen() {
    qv::Vec2 home = panel_->getPosition();
    // Half the panel's height clears a panel anchored at its centre: on a screen 800 high, one 400
    // high goes to y 1000, its lower edge at 800.
    panel_->setPositionY(visible_.height + panel_->getBoundingBox().size.height / 2);
    return home;
}

void PopupLayer::onMoveEndCallBack(qv::Node* node, void*) {
    if (node) node->removeFromParent();
}

void PopupLayer::onBuyMoveEndCallBack(qv::Node* node, void*) {
    if (node) node->removeFromParent();
}

void PopupLayer::updateGoals() {
    if (gemCount_.empty() || !layout_) return;
    setNodeText(layout_->findByName(gemCount_), std::to_string(UserData::getInstance()->getUserGoals()));
}
