/*
 * Builds the level-start dialog and keeps its boosters, ticks and introduction lock in step with
 * the player data. init looks up the nodes first, then fills in the goals and boosters and
 * subscribes to two application events. A booster tap ticks nothing by itself: onButton hands it
 * to the delegate, and the tick is switched in onTick when kTickEvent arrives. boosterToIntroduce
 * sets isGuideLock and guideIndex, which hold back play, the social button, closing and the back
 * key until onButton sees the matching tap.
 */
#include "round/select_ready_layer.h"

#include <string>

#include "board/level_file.h"
#include "platform/action/composite.h"
#include "platform/action/tweens.h"
#include "platform/io/tiled_map.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/runtime/director.h"
#include "platform/scene/sprite.h"
#include "round/goal_pictures.h"
#include "services/data_factory.h"
#include "services/user_data.h"
#include "social/gamefacebook.h"
#include "ui/loading_show_scene.h"
#include "ui/node_text.h"

namespace {
// The backdrop carries no tag of its own: it slides out with the dialog.
constexpr int kBackdropTag = qv::Node::kInvalidTag;
constexpr float kSlideInSeconds = 0.25f, kBounceSeconds = 0.1f, kBounceDepth = 10;

// Where the goals sit across the goal panel, by how many there are (four keep the layout's places).
// The layout centres its box on the panel's middle, 191.5; the pair keeps its 100.45 apart about it.
constexpr float kGoalX[3][3] = {{191.56f}, {141.34f, 241.79f}, {79.82f, 191.57f, 298.63f}};

// The level that introduces each pre-round booster, 2001 to 2003.
constexpr int kIntroductionLevels[SelectReadyLayer::kBoosterCount] = {6, 9, 15};

// In the coordinates of the booster's button, since the finger is added as its child.
const qv::Vec2 kFingerAt(150, 20);
constexpr float kFingerScale = 0.7f, kFingerBobSeconds = 0.5f;
constexpr const char* kLockPicture = "images/item_icon_lock.png";

// The layout numbers its booster buttons from 1, so 2001 gives "select_item1" and 2003 gives
// "select_item3".
std::string itemName(int propId) {
    return "select_item" + std::to_string(propId - SelectReadyLayer::kFirstBooster + 1);
}
}  // namespace

SelectReadyLayer* SelectReadyLayer::createLayer(int level) {
    return qv::createAutoreleased<SelectReadyLayer>(level);
}

std::vector<CollectItem> SelectReadyLayer::getConfigMapValue(const qv::TiledMap& levelMap) {
    return level_file::readCollectItems(levelMap);
}

const char* SelectReadyLayer::getTypeImage(int kind) {
    return goal_pictures::frameOf(kind);
}

// The order matters: level and winSize are read by the steps below, the atlas has to be loaded
// before showGoals asks for frames by name, and nothing may touch a node until findNodes has
// succeeded.
bool SelectReadyLayer::init(int levelNumber) {
    if (!BaseLayer::init()) return false;
    level = levelNumber;
    winSize = qv::Director::getInstance()->getVisibleSize();
    qv::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(goal_pictures::kAtlas);
    if (!initDialog({kLayout, DialogStyle::kUiBackdrop, kBackdropTag, PanelEntry::None}) || !findNodes())
        return false;
    slideIn();
    setNodeText(need("text_level_num"), std::to_string(level));
    showSocialButton(GAMEFaceBook::getInstance()->isLoggedIn());
    showGoals();
    // The argument is worked out first, so a booster introduced now is already recorded as
    // unlocked when showBoosters reads that flag and is drawn as a button, not as a lock.
    showBoosters(boosterToIntroduce());
    listenForEvents();
    // Every booster shows unticked, so no tick left over from before may stand.
    for (int i = 0; i < kBoosterCount; ++i)
        DataFactoryC::getInstance()->setSelectedOneInfo(kFirstBooster + i, 0);
    return true;
}

// Asks for each node the dialog uses, including children that are not stored, and gives one answer
// at the end. The other methods call getChildByName on these names without a null check, so a name
// newly used there has to be added here too.
bool SelectReadyLayer::findNodes() {
    need("text_level_num");
    need<qv::Button>("btn_play");
    socialButton_ = need<qv::Button>("btn_fb");
    for (const char* look : {"login", "logout", "icon_gift"}) need(look, socialButton_);
    for (int i = 0; i < kBoosterCount; ++i) {
        items_[i] = need<qv::Button>(itemName(kFirstBooster + i));
        for (const char* part : {"img_add", "item_num", "selected_gou"}) need(part, items_[i]);
    }
    qv::Node* panel = need("target_panel");
    for (int i = 0; i < kGoalSlots; ++i) {
        goals_[i] = need<qv::Sprite>("target" + std::to_string(i + 1), panel);
        need("num_text", goals_[i]);
    }
    return nodesFound();
}

// Starts the panel above the screen and drops it to the place the layout gave it. The two bounce
// moves cancel out, so it comes to rest exactly at home after 0.45 seconds.
void SelectReadyLayer::slideIn() {
    qv::Node* bg = panel();
    qv::Vec2 home = bg->getPosition();
    // For a panel anchored at its middle, this puts the lower edge on the top of the screen: 800
    // high on a screen of 1280, it starts at 1680.
    bg->setPositionY(winSize.height + bg->getBoundingBox().size.height / 2);
    bg->runAction(qv::Sequence::create({qv::MoveTo::create(kSlideInSeconds, home),
                                        qv::MoveBy::create(kBounceSeconds, qv::Vec2(0, -kBounceDepth)),
                                        qv::MoveBy::create(kBounceSeconds, qv::Vec2(0, kBounceDepth))}));
}

// The child names describe the session, not what a press would do: "login" shows while the player
// is logged in, "logout" while not. The gift hint needs both no session and no login yet today.
void SelectReadyLayer::showSocialButton(bool loggedIn) {
    socialButton_->getChildByName("login")->setVisible(loggedIn);
    socialButton_->getChildByName("logout")->setVisible(!loggedIn);
    socialButton_->getChildByName("icon_gift")
        ->setVisible(!loggedIn && !GAMEFaceBook::getInstance()->hasLoggedInToday());
}

void SelectReadyLayer::showGoals() {
    // Hidden first, so that slots beyond the level's goals, or all four when no map can be read,
    // stay out of sight.
    for (qv::Node* slot : goals_) slot->setVisible(false);
    qv::TiledMap* map = level_file::loadLevel(level);  // level 1's when the level's own cannot be used
    if (!map) return;
    std::vector<CollectItem> goals = getConfigMapValue(*map);
    // A level with more goals than slots shows its first four.
    std::size_t shown = std::min<std::size_t>(goals.size(), kGoalSlots);
    for (std::size_t i = 0; i < shown; ++i) {
        auto* slot = static_cast<qv::Sprite*>(goals_[i]);
        slot->setVisible(true);
        // The row is chosen by the number shown: two goals use row 1, at 141.34 and 241.79. Only x
        // changes; the height stays the layout's.
        if (shown < kGoalSlots) slot->setPositionX(kGoalX[shown - 1][i]);
        slot->setSpriteFrame(getTypeImage(goals[i].type));
        setNodeText(slot->getChildByName("num_text"), std::to_string(goals[i].count));
    }
}

// The booster this showing introduces (2001 to 2003), or 0; an introduction is recorded at once.
int SelectReadyLayer::boosterToIntroduce() {
    // On a level that introduces nothing guideIndex keeps its initial 0, so the test below
    // compares the level again: level 9 gives index 1 and booster 2002, while level 7 stays at
    // index 0, fails against 6 and returns 0.
    for (int i = 0; i < kBoosterCount; ++i) {
        if (kIntroductionLevels[i] == level) guideIndex = i;
    }
    int propId = kFirstBooster + guideIndex;
    UserData* data = UserData::getInstance();
    // An introduction happens once: a level already guided, or a booster already unlocked, shows
    // the dialog without finger or lock.
    if (kIntroductionLevels[guideIndex] != level || data->getIsShouldGuide(level) ||
        data->getIsShowGuideOpen(propId))
        return 0;
    isGuideLock = true;
    // Holds both flags for a single save when the function returns, so the unlocked booster and
    // the guided level are not stored one without the other.
    UserData::SaveTogether once;
    data->setIsShowGuideOpen(propId, true);
    data->setShouldGuide(level, true);
    return propId;
}

void SelectReadyLayer::showBoosters(int introduced) {
    UserData* data = UserData::getInstance();
    for (int i = 0; i < kBoosterCount; ++i) {
        int propId = kFirstBooster + i;
        qv::Node* item = items_[i];
        // A booster not yet unlocked is replaced by a lock picture with the button's place, scale
        // and drawing order. The button is hidden rather than removed, because items_ must stay
        // valid for every index.
        if (!data->getIsShowGuideOpen(propId)) {
            if (qv::Sprite* lock = qv::Sprite::create(kLockPicture)) {
                lock->setPosition(item->getPosition());
                lock->setScale(item->getScaleX(), item->getScaleY());
                item->getParent()->addChild(lock, item->getLocalZOrder());
            }
            item->setVisible(false);
            continue;
        }
        if (propId == introduced) {
            if (qv::Sprite* finger = qv::Sprite::create("ui/finger.png")) {
                finger->setPosition(kFingerAt);
                finger->setScale(kFingerScale);
                item->addChild(finger, 1, kFingerTag);
                // The two moves are opposites, so the finger returns to its start each second and
                // does not drift.
                finger->runAction(qv::RepeatForever::create(
                    qv::Sequence::create({qv::MoveBy::create(kFingerBobSeconds, qv::Vec2(10, -10)),
                                          qv::MoveBy::create(kFingerBobSeconds, qv::Vec2(-10, 10))})));
            }
        }
        item->getChildByName("selected_gou")->setVisible(false);
        int count = data->getOnePropInfo(propId);
        qv::Node* number = item->getChildByName("item_num");
        // Either the count or the plus sign is visible: a count of 3 shows "3", a count of 0 shows
        // the plus.
        number->setVisible(count >= 1);
        item->getChildByName("img_add")->setVisible(count < 1);
        if (count >= 1) setNodeText(number, std::to_string(count));
    }
}

void SelectReadyLayer::listenForEvents() {
    qv::EventDispatcher* events = qv::Director::getInstance()->getEventDispatcher();
    // Bound to this dialog, so they go with it and never with another dialog's.
    events->addEventListenerWithSceneGraphPriority(
        qv::EventListenerCustom::create(
            kLoginEvent, [this](qv::EventCustom* e) { showSocialButton(e->getUserData().asInt() == 1); }),
        this);
    events->addEventListenerWithSceneGraphPriority(
        qv::EventListenerCustom::create(kTickEvent, [this](qv::EventCustom* e) { onTick(e); }), this);
}

// Switches the tick of the booster named in the event. The range test also guards boosterItem,
// which indexes items_ with the id unchecked.
void SelectReadyLayer::onTick(qv::EventCustom* event) {
    int propId = event->getUserData().asInt();
    if (propId < kFirstBooster || propId >= kFirstBooster + kBoosterCount) return;
    DataFactoryC* choice = DataFactoryC::getInstance();
    // The stored flag decides, not the picture: 0 becomes ticked, 1 becomes unticked. Unticking
    // needs no stock, so the count is tested only on the way to ticked.
    bool ticked = choice->getSelectedOne(propId) == 0;
    // None left: nothing to take into the round (the scene sells some instead).
    if (ticked && UserData::getInstance()->getOnePropInfo(propId) < 1) return;
    choice->setSelectedOneInfo(propId, ticked ? 1 : 0);
    boosterItem(propId)->getChildByName("selected_gou")->setVisible(ticked);
}

void SelectReadyLayer::onButton(int tag, qv::Button* button) {
    if (tag == kPlayTag) {
        // Leaves by replacing the scene, without the slide-out that clears the ticks, so the
        // choice survives into the round.
        if (!isGuideLock) qv::Director::getInstance()->replaceScene(LoadingShowScene::scene(level, 0));
        return;
    }
    if (tag == kSocialTag) {
        if (delegate && !isGuideLock) delegate->onConnectFbClick();
        return;
    }
    // Tags map to ids by position: 113 is index 1, booster 2002. Booster taps are let through even
    // under the introduction lock, as one of them is what ends it.
    for (int i = 0; i < kBoosterCount; ++i) {
        if (tag != kBoosterTags[i]) continue;
        if (delegate) delegate->onSelectRLayerItemClick(kFirstBooster + i, this);
        // Only the introduced booster lifts the lock and loses its finger; a tap on another
        // unlocked one reaches the delegate but leaves play and close held.
        if (guideIndex == i) {
            isGuideLock = false;
            button->removeChildByTag(kFingerTag);
        }
    }
}

void SelectReadyLayer::onClose() {
    if (delegate) delegate->onSelectRLayerCloseClick();
}

void SelectReadyLayer::onBack() {
    // The back key starts the slide-out directly, so the lock is tested here as well as in
    // canClose.
    if (!isGuideLock) onMoveEndAction();
}

// Drops the ticks at the end of a slide-out, before the base class finishes the closing, so a
// dismissed dialog leaves no choice behind for a later round.
void SelectReadyLayer::onMoveEndCallBack(qv::Node* node, void* data) {
    DataFactoryC* choice = DataFactoryC::getInstance();
    for (int i = 0; i < kBoosterCount; ++i) choice->setSelectedOneInfo(kFirstBooster + i, 0);
    PopupLayer::onMoveEndCallBack(node, data);
}
