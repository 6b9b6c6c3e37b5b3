/*
 * Builds the menu from a layout file, sends its button presses to one handler and leaves by
 * replacing the scene or asking the host to quit. The steps of init depend on their order: the
 * layout is loaded and checked, the promotion is hung on it, and the height fit follows once both
 * are in place. Presses are told apart by tag. The sound and music settings live in UserData, and
 * the icons are set from there at the start and again after each switch.
 */
#include "menus/main_menu_scene.h"

#include <string>

#include "platform/base/log.h"
#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "services/host_bridge.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "ui/height_fit.h"
#include "ui/layout_nodes.h"
#include "ui/loading_show_scene.h"
#include "ui/scene_holding.h"

namespace {
constexpr const char* kPlayAnimation = "ui/mainmenu_play.csb";
constexpr const char* kTitleAnimation = "ui/mainmenu_biaoti.csb";
constexpr const char* kMenuMusic = "sounds/game_menu.ogg";
constexpr const char* kClick = "sounds/btn_click.ogg";
// The promotion button, in layout units: the top-left corner, clear of the title.
const qv::Vec2 kPromotionAt(46, 748);
constexpr float kPromotionScale = 0.6f;
constexpr int kPromotionZ = 999;

// Runs a layout's timeline on `node`; null when the reader could not (it said why).
qv::ActionTimeline* runTimeline(qv::Node* node, const char* layout) {
    qv::ActionTimeline* timeline = qv::LayoutReader::createTimeline(layout);
    if (timeline) node->runAction(timeline);
    return timeline;
}
}  // namespace

qv::Scene* MainMenuScene::scene() {
    return sceneHolding(create());
}

MainMenuScene* MainMenuScene::create() {
    return qv::createAutoreleased<MainMenuScene>();
}

bool MainMenuScene::init() {
    if (!Layer::init()) return false;
    visibleSize_ = qv::Director::getInstance()->getVisibleSize();
    SoundManager::getInstance()->preloadGameSounds();
    // A layout that fails its check ends init here, before the back key is listened for or the
    // music starts.
    if (!buildLayout()) return false;
    if (isCanShowNewGame()) addPromotion();
    qv::log("rate null");
    listenForBack();
    SoundManager::getInstance()->playBackgroundMuisc(kMenuMusic, true);
    height_fit::fitChildren(layout_, kUnfittedTag);
    if (getIsShowNative()) {
        hideNativeAD();
        ShowBannerAD();
    }
    UserData::getInstance()->initUserData();
    return true;
}

// Looks up the required nodes first and touches them only after the single check on ok(), so a
// missing node ends the build before anything is attached or animated.
bool MainMenuScene::buildLayout() {
    layout_ = qv::LayoutReader::createNode(kLayout);
    LayoutNodes nodes("MainMenuScene", kLayout, layout_);
    qv::Node* playNode = nodes.need("btn_play_node");
    qv::Node* title = nodes.need("title_node");
    // The order matters: entries 1 and 2 are the sound and music buttons, and the code below picks
    // them by index.
    qv::Button* buttons[] = {nodes.need<qv::Button>("btn_play", playNode),
                             nodes.need<qv::Button>("btn_sound"), nodes.need<qv::Button>("btn_music"),
                             nodes.need<qv::Button>("btn_leaderboard"), nodes.need<qv::Button>("Button_1")};
    for (const char* look : {"sound_off", "sound_on"}) nodes.need(look, buttons[1]);
    for (const char* look : {"music_off", "music_on"}) nodes.need(look, buttons[2]);
    if (!nodes.ok()) return false;
    addChild(layout_);

    if (qv::ActionTimeline* pop = runTimeline(playNode, kPlayAnimation)) {
        pop->play("tanchu", false);
        // The pop-in plays once, then hands over to the looping clip. The callback is cleared at
        // that point, or the end of each loop would call it again and restart the clip.
        pop->setLastFrameCallFunc([pop] {
            pop->play("tishi", true);
            pop->clearLastFrameCallFunc();
        });
    }
    if (qv::ActionTimeline* drop = runTimeline(title, kTitleAnimation)) drop->gotoFrameAndPlay(0, false);

    for (qv::Button* button : buttons) {
        button->addTouchEventListener(
            [this](qv::Ref* sender, qv::TouchEventType phase) { onButtonClickCallBack(sender, phase); });
    }
    UserData* data = UserData::getInstance();
    showSwitch(buttons[1], "sound_off", "sound_on", data->getSoundIsOff());
    showSwitch(buttons[2], "music_off", "music_on", data->getMusicIsOff());
    return true;
}

// Shows one icon and hides the other: with off true, offName is visible and onName is not. A name
// the button lacks is skipped.
void MainMenuScene::showSwitch(qv::Node* button, const char* offName, const char* onName, bool off) {
    if (qv::Node* offLook = button->getChildByName(offName)) offLook->setVisible(off);
    if (qv::Node* onLook = button->getChildByName(onName)) onLook->setVisible(!off);
}

void MainMenuScene::addPromotion() {
    qv::Button* promotion = promotion_button::create();
    if (!promotion) return;
    promotion->setPosition(kPromotionAt);
    promotion->setScale(kPromotionScale);
    // As a child of the layout, the button is placed in layout units and is there when init fits
    // the layout's children.
    layout_->addChild(promotion, kPromotionZ);
    promotion->addTouchEventListener(
        [this](qv::Ref* sender, qv::TouchEventType phase) { onButtonClickCallBack(sender, phase); });
}

void MainMenuScene::listenForBack() {
    auto* keys = qv::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](qv::KeyCode key, qv::Event*) {
        // The prompt is looked for at the moment the key is released, so one closed before then no
        // longer holds the key back.
        if (key != qv::KeyCode::Back || getChildByTag(kKeepsBackTag)) return;
        qv::log("rate null");
        exitgame();
    };
    qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void MainMenuScene::onButtonClickCallBack(qv::Ref* sender, qv::TouchEventType phase) {
    auto* button = dynamic_cast<qv::Button*>(sender);
    // Later phases of the same touch are dropped, so one press acts once and a switch does not
    // flip back on release.
    if (phase != qv::TouchEventType::Began || !button) return;
    SoundManager* sound = SoundManager::getInstance();
    // The click is requested before the switch below runs, so it goes out under the setting that
    // held before this press.
    sound->playEffect(kClick, false);
    UserData* data = UserData::getInstance();
    switch (button->getTag()) {
        case kRateTag:
            rate();
            break;
        case kPromotionTag:
            showNewGame();
            break;
        case kPlayTag:
            qv::Director::getInstance()->replaceScene(LoadingShowScene::scene(0, 0));
            break;
        case kLeaderboardTag:
            showLeaderBoard();
            break;
        case kMoreTag:
            more();
            break;
        case kSoundTag:
            // The new value is stored first, then read back for the icon. Starting from off =
            // false, the press stores true, sound_off appears and sound_on hides; the sound
            // manager is told last, when the stored value is already current.
            data->setSoundOff(!data->getSoundIsOff());
            showSwitch(button, "sound_off", "sound_on", data->getSoundIsOff());
            sound->updateEffectType();
            break;
        case kMusicTag:
            data->setMusicOff(!data->getMusicIsOff());
            showSwitch(button, "music_off", "music_on", data->getMusicIsOff());
            sound->updateBackgroundMusickType();
            break;
        // A button with an unlisted tag gives its click and does nothing more.
        default:
            break;
    }
}
