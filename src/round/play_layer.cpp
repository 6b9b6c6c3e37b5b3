// The display's construction, fitting, buttons, moves, score, stars,
// booster counts and booster-use mode; the goal slots are in
// play_layer_goals.cpp.
#include "round/play_layer.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "round/goal_pictures.h"
#include "services/host_bridge.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "ui/height_fit.h"
#include "ui/layout_nodes.h"
#include "ui/node_text.h"

namespace {
constexpr const char* kClick = "sounds/btn_click.ogg";
constexpr const char* kOverlay = "images/help_black_bg.png";
// Booster ids run on from this one: the button at index i of propButtons_ shows the count of
// booster 1001 + i.
constexpr int kFirstPropId = 1001;
constexpr float kOverlayScaleY = 4;
constexpr double kBarMoveSeconds = 0.15;
// Peaks are factors on the scale the layout gave the label: a moves label at 0.5 grows to 0.5 *
// 1.2 = 0.6 and returns.
constexpr float kMovesPeak = 1.2f, kScorePeak = 1.12f;
constexpr double kMovesHalfPulse = 0.2, kScoreHalfPulse = 0.15;

// The booster of each booster button, by the tag the layout gives it.
int propIdOfTag(int tag) {
    // The tags do not follow the order of the ids, so they cannot be computed from each other.
    // Zero means that the tag is no booster's, and the click handler uses it as false.
    switch (tag) {
        case 24:
            return 1001;
        case 26:
            return 1002;
        case 25:
            return 1003;
        case 23:
            return 1004;
        default:
            return 0;
    }
}
}  // namespace

PlayLayer* PlayLayer::createLayer(ConfigMapItem config, int levelNumber) {
    return qv::createAutoreleased<PlayLayer>(config, levelNumber);
}

bool PlayLayer::init(const ConfigMapItem& config, int levelNumber) {
    if (!Layer::init()) return false;
    configMapItem = config;
    level = levelNumber;
    winSize = qv::Director::getInstance()->getVisibleSize();
    qv::Node* layout = qv::LayoutReader::createNode(kLayout);
    if (!layout || !findNodes(layout)) return false;  // the reader or the lookup said why
    addChild(layout, 1);
    char levelText[16];
    // The longest int needs 11 characters, with two tildes and the terminator 14, so 16 bytes are
    // enough.
    std::snprintf(levelText, sizeof levelText, "~%d~", level);
    setNodeText(levelLabel, levelText);
    // Slots and stars start hidden, whatever the layout shows; setScoresNum makes the stars
    // visible.
    for (qv::Sprite* slot : targetSlots) slot->setVisible(false);
    for (qv::Node* star : starIcons) star->setVisible(false);
    score = 0;
    setNodeText(scoreLabel, "0");
    drawPropCounts();
    // Recorded before the first fit, because fitToWindow computes from these values each time;
    // starting from places already fitted would scale them again at every call.
    for (qv::Node* child : layout->getChildren())
        designPlaces_.push_back({child, child->getPositionY(), child->getScaleX(), child->getScaleY()});
    fitToWindow();
    // Code that changes a booster count can dispatch this event to have the numbers redrawn,
    // without knowing this layer.
    qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        qv::EventListenerCustom::create(kUpdatePropNumEvent, [this](qv::EventCustom*) { drawPropCounts(); }),
        this);
    return true;
}

bool PlayLayer::findNodes(qv::Node* layout) {
    LayoutNodes nodes("PlayLayer", kLayout, layout);
    targetBar = nodes.need("level_target_bar");
    bottomBar = nodes.need("bottom_bar");
    useItemBar = nodes.need("use_item_bar");
    // The bars are the parents of the lookups below, so a missing one ends the search here.
    if (!nodes.ok()) return false;
    pauseButton_ = nodes.need<qv::Button>("btn_pause", targetBar);
    levelLabel = nodes.need("level_num", targetBar);
    movesLabel = nodes.need("moves_num", targetBar);
    scoreLabel = nodes.need("score_num", targetBar);
    for (int i = 0; i < 3; ++i) starIcons[i] = nodes.need("star" + std::to_string(i + 1), targetBar);
    for (int i = 0; i < kMaxGoalSlots; ++i) {
        targetSlots[i] = nodes.need<qv::Sprite>("play_target_" + std::to_string(i + 1), targetBar);
        qv::Node* count = targetSlots[i] ? nodes.need("target_num", targetSlots[i]) : nullptr;
        if (count) countScales_[i] = count->getScaleX();
    }
    // The bound is shared with the goal slots: changing kMaxGoalSlots also changes how many
    // booster buttons the layout must have.
    for (int i = 0; i < kMaxGoalSlots; ++i) {
        qv::Button* button = nodes.need<qv::Button>("item" + std::to_string(i + 1), bottomBar);
        // Skipping does not shift the indexes of a display in use: a missing button makes the
        // check below fail, and init with it.
        if (!button) continue;
        nodes.need("prop_num", button);
        nodes.need("img_forever", button);
        propButtons_.push_back(button);
    }
    qv::Button* confirm = nodes.need<qv::Button>("btn_item_ok", useItemBar);
    qv::Button* cancel = nodes.need<qv::Button>("btn_item_close", useItemBar);
    itemIcon_ = nodes.need<qv::Sprite>("item_icon", useItemBar);
    // Past this point the nodes are used without a null test, so the listeners and the base scales
    // must stay below it.
    if (!nodes.ok()) return false;
    for (qv::Button* button : propButtons_) connect(button);
    for (qv::Button* button : {pauseButton_, confirm, cancel}) connect(button);
    // The pulses return to these scales. They stay valid after a refit, since fitToWindow scales
    // the bars and not the labels inside them.
    movesScale_ = movesLabel->getScaleX();
    scoreScale_ = scoreLabel->getScaleX();
    return true;
}

void PlayLayer::connect(qv::Button* button) {
    // The buttons share one handler, which tells them apart by tag.
    button->addTouchEventListener(
        [this](qv::Ref* sender, qv::TouchEventType type) { onBtnClickCallBack(sender, type); });
}

// The height-fit rule, but with the bars' scales held at their 9:16 size on
// taller screens, where they would grow wider than the 450-unit canvas.
void PlayLayer::fitToWindow() {
    winSize = qv::Director::getInstance()->getVisibleSize();
    const float f = height_fit::factor();
    // With a factor of 1.2 a node at height 100 moves to 120 and keeps its design scale; with 0.8
    // it moves to 80 and shrinks to 0.8 of it.
    const float scale = std::min(f, 1.0f);
    for (const DesignPlace& place : designPlaces_) {
        // A bar caught in the middle of a slide would add the rest of its move to the new place.
        // Stopping it and adding the full shift puts it where the slide would have ended.
        place.node->stopAllActions();
        place.node->setPositionY(place.y * f + barShift(place.node));
        place.node->setScale(place.scaleX * scale, place.scaleY * scale);
    }
    // Stopping the actions also drops the hiding at the end of the slide-out, so the visibility is
    // set again from the mode.
    useItemBar->setVisible(isPropMode);
    if (qv::Node* overlay = getChildByTag(kOverlayTag))
        overlay->setPosition(winSize.width / 2, winSize.height / 2);
}

// Where booster-use mode has moved a bar from its place.
float PlayLayer::barShift(const qv::Node* bar) const {
    if (!isPropMode) return 0;
    // The signs and the distance must match the moves in ChangeTypeToUseProp, or a refit during
    // booster-use mode would make the bars jump.
    if (bar == bottomBar) return -kBarTravel;
    return bar == useItemBar ? kBarTravel : 0;
}

void PlayLayer::onBtnClickCallBack(qv::Ref* sender, qv::TouchEventType type) {
    auto* button = dynamic_cast<qv::Button*>(sender);
    // Buttons act on the press, not on the release.
    if (type != qv::TouchEventType::Began || !button) return;
    // Sounds for each press, even one that is then ignored.
    SoundManager::getInstance()->playEffect(kClick, false);
    const int tag = button->getTag();
    if (int propId = propIdOfTag(tag)) {
        if (delegate && !isPropMode) delegate->onPlayLayerPropClick(propId);
    } else if (tag == kPauseTag) {
        // The button's brightness doubles as its enabled state: booster-use mode dims it and
        // EndUserUseProp brightens it again.
        if (delegate && pauseButton_->isBright()) delegate->onPlayLayerPauseButtonClick();
    } else if (tag == kConfirmTag || tag == kCancelTag) {
        EndUserUseProp(tag == kConfirmTag ? 1 : 0);
    }
}

void PlayLayer::pulse(qv::Node* label, float base, float peak, double half, std::function<void()> then) {
    // Both steps scale to fixed values, not by a factor on the current scale, so overlapping
    // pulses cannot make the label drift in size. The closing call comes after twice the half
    // time: 0.4 seconds for the moves, 0.3 for the score.
    label->runAction(
        qv::Sequence::create({qv::ScaleTo::create(half, base * peak), qv::ScaleTo::create(half, base),
                              qv::CallFunc::create(std::move(then))}));
}

void PlayLayer::setMovesNum(int n) {
    if (n == moves) return;
    moves = n;
    // The first number is written at once, without a pulse.
    if (firstMovesSet) {
        firstMovesSet = false;
        setNodeText(movesLabel, std::to_string(moves));
        return;
    }
    // The number written is the one at the end of the pulse: a later call during it is not lost.
    pulse(movesLabel, movesScale_, kMovesPeak, kMovesHalfPulse,
          [this] { setNodeText(movesLabel, std::to_string(moves)); });
}

void PlayLayer::setScoresNum(int s) {
    // Compared as the level file's thresholds are: unsigned.
    const auto old = static_cast<unsigned>(score), now = static_cast<unsigned>(s);
    const auto one = static_cast<unsigned>(configMapItem.scoreOne);
    const auto two = static_cast<unsigned>(configMapItem.scoreTwo);
    const auto three = static_cast<unsigned>(configMapItem.scoreThree);
    int lit = 0;
    if (old < one && now >= one) {
        lit = 1;
    } else if (old < two && now >= two) {
        lit = 2;
    } else if (old < three && now >= three) {
        lit = 3;
    }
    for (int i = 0; i < lit; ++i) starIcons[i]->setVisible(true);
    // The callback reads this member and not the argument, so of several quick calls even the
    // earliest to finish writes the newest score.
    score = s;
    pulse(scoreLabel, scoreScale_, kScorePeak, kScoreHalfPulse,
          [this] { setNodeText(scoreLabel, std::to_string(score)); });
}

void PlayLayer::drawPropCounts() {
    UserData* data = UserData::getInstance();
    for (std::size_t i = 0; i < propButtons_.size(); ++i) {
        int count = data->getOnePropInfo(kFirstPropId + static_cast<int>(i));
        qv::Node* number = propButtons_[i]->getChildByName("prop_num");
        qv::Node* empty = propButtons_[i]->getChildByName("img_forever");
        number->setVisible(count >= 1);
        empty->setVisible(count < 1);
        // The hidden number keeps its old text, which is rewritten before it is seen again.
        if (count < 1) continue;
        setNodeText(number, std::to_string(count));
        // Its badge stays centred behind a number of any width.
        qv::Size size = number->getContentSize();
        for (qv::Node* badge : number->getChildren()) badge->setPosition(size.width / 2, size.height / 2);
    }
}

void PlayLayer::ChangeTypeToUseProp(int propId) {
    // Booster 1003, for example, shows item_neibu_icon_3.png.
    if (itemIcon_) itemIcon_->setTexture("images/item_neibu_icon_" + std::to_string(propId - 1000) + ".png");
    if (isPropMode) return;  // already swapped: only the booster shown changes
    pauseButton_->setBright(false);
    if (qv::Sprite* overlay = qv::Sprite::create(kOverlay)) {
        overlay->setPosition(winSize.width / 2, winSize.height / 2);
        overlay->setScaleY(kOverlayScaleY);
        // Depth 0 lies below the layout at 1, so the bars stay above the cover. Without the
        // picture the mode works the same, undimmed.
        addChild(overlay, 0, kOverlayTag);
    }
    // The last slide-out left the bar hidden, so it is shown before it moves in.
    useItemBar->setVisible(true);
    useItemBar->runAction(qv::MoveBy::create(kBarMoveSeconds, qv::Vec2(0, kBarTravel)));
    bottomBar->runAction(qv::MoveBy::create(kBarMoveSeconds, qv::Vec2(0, -kBarTravel)));
    HideBannerAD();
    isPropMode = true;
}

void PlayLayer::EndUserUseProp(int confirm) {
    if (!isPropMode) return;  // the bars are where they belong
    removeChildByTag(kOverlayTag);
    pauseButton_->setBright(true);
    // Parked out of sight: on a tall screen the bar would otherwise show a strip above the bottom edge.
    useItemBar->runAction(qv::Sequence::create(
        {qv::MoveBy::create(kBarMoveSeconds, qv::Vec2(0, -kBarTravel)), qv::Hide::create()}));
    bottomBar->runAction(qv::MoveBy::create(kBarMoveSeconds, qv::Vec2(0, kBarTravel)));
    ShowBannerAD();
    isPropMode = false;
    // Sent last, so that a listener finds the mode already over and may start another booster at
    // once. The event carries 1 for a confirmed use and 0 for a cancelled one.
    qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kUsePropClickEvent, confirm);
}

const char* PlayLayer::getTypeImage(int kind) {
    return goal_pictures::frameOf(kind);
}
