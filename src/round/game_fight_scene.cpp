// The round's construction and lifecycle, its two application-event
// listeners, the back key, the pause, the dialogs' keys and draw orders,
// and laying the round out again when the window's size changes.
#include "round/game_fight_scene.h"

#include "board/board_layer.h"
#include "platform/base/log.h"
#include "platform/render/texture_cache.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "platform/scene/sprite.h"
#include "services/host_bridge.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "ui/loading_show_scene.h"
#include "ui/popup_layer.h"
#include "ui/scene_holding.h"

namespace {
constexpr const char* kMusic = "sounds/game_play.ogg";
constexpr const char* kBackground = "images/play_bg.jpg";
constexpr int kFirstTutorialLevel = 1, kLastTutorialLevel = 3;
// Heard before any dialog, which would otherwise keep the back key to itself.
constexpr int kBackKeyPriority = -1;

qv::EventDispatcher* events() {
    return qv::Director::getInstance()->getEventDispatcher();
}
}  // namespace

qv::Scene* GameFightScene::scene(int levelNumber) {
    return sceneHolding(create(levelNumber));
}

GameFightScene* GameFightScene::create(int levelNumber) {
    return qv::createAutoreleased<GameFightScene>(levelNumber);
}

bool GameFightScene::init(int levelNumber) {
    if (!Layer::init()) return false;
    level = levelNumber;
    SoundManager::getInstance()->playBackgroundMuisc(kMusic, true);
    winSize = laidOutFor_ = qv::Director::getInstance()->getVisibleSize();
    addBackground();

    boardLayer = BoardLayer::createLayer(level);
    if (!boardLayer) return false;  // the board said why
    // A level without its file is played, and kept, as the level the board fell back to.
    level = boardLayer->level;
    boardLayer->setAnchorPoint(qv::Vec2(0, 0));
    boardLayer->setPosition(0, 0);
    addChild(boardLayer, kBoardZ, kBoardTag);
    boardLayer->delegate = this;

    playLayer = PlayLayer::createLayer(boardLayer->configMapItem, level);
    if (!playLayer) return false;  // the display said which node its layout lacks
    playLayer->delegate = this;
    playLayer->setTag(kPlayLayerTag);
    playLayer->setMovesNum(boardLayer->movesLeft);
    playLayer->updateCollectNum(boardLayer->collectItems);
    addChild(playLayer, kPlayLayerZ);

    // The board starts once either way; under the tutorial it takes only the tutorial's swaps.
    bool tutorial = level >= kFirstTutorialLevel && level <= kLastTutorialLevel &&
                    !UserData::getInstance()->getIsShouldGuide(level);
    qv::Node* guide =
        tutorial ? open(makeGuideLayer(), "GuideLayer", qv::Node::kInvalidTag, kDialogZ) : nullptr;
    boardLayer->start();
    if (guide) boardLayer->setIsGuideShow(true);

    // The back key's listener comes and goes with the scene being on screen (onEnter, onExit).
    startLevel(level);
    hideNativeAD();
    ShowBannerAD();
    scheduleUpdate();
    return true;
}

void GameFightScene::addBackground() {
    qv::Texture2D* picture = qv::TextureCache::getInstance()->addImage(kBackground);
    if (!picture) return;  // the cache said what is missing; the board draws its own background too
    background_ = qv::Sprite::createWithTexture(picture);
    background_->setAnchorPoint(qv::Vec2(0, 0));
    background_->setPosition(0, 0);
    fitBackground();
    addChild(background_, kBackgroundZ);
}

void GameFightScene::fitBackground() {
    if (!background_) return;
    qv::Size size = background_->getContentSize();
    background_->setScale(winSize.width / size.width, winSize.height / size.height);
}

GameFightScene::~GameFightScene() {
    // Only its own: a scene that comes next may already be listening.
    for (const auto& listener : eventListeners_) events()->removeEventListener(listener.get());
}

void GameFightScene::onEnter() {
    Layer::onEnter();
    if (keyListener_) return;
    auto* keys = qv::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](qv::KeyCode key, qv::Event*) {
        if (key == qv::KeyCode::Back) onBackKey();
    };
    events()->addEventListenerWithFixedPriority(keys, kBackKeyPriority);
    keyListener_ = qv::RefPtr<qv::EventListener>(keys);
}

void GameFightScene::onExit() {
    if (keyListener_) events()->removeEventListener(keyListener_.get());
    keyListener_ = {};
    Layer::onExit();
}

void GameFightScene::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    if (!eventListeners_.empty()) return;
    eventListeners_.push_back(
        events()->addCustomEventListener(kVideoEvent, [this](qv::EventCustom*) { onVideoWatched(); }));
    eventListeners_.push_back(events()->addCustomEventListener(
        kPurchaseEvent,
        [this](qv::EventCustom* event) { onPurchaseEnded(event->getUserData().asString()); }));
}

void GameFightScene::update(float) {
    qv::Size now = qv::Director::getInstance()->getVisibleSize();
    if (now.width == laidOutFor_.width && now.height == laidOutFor_.height) return;
    if (!boardLayer->fitToWindow()) return;  // the board is scrolling: next frame
    laidOutFor_ = winSize = now;
    fitBackground();
    playLayer->fitToWindow();
}

// The board keeps its bonus flag once the round is won; the bonus itself is over then.
bool GameFightScene::isGuideOrBonusRunning() const {
    return boardLayer->getIsGuideShow() || (boardLayer->isBonusTime && !roundWon_);
}

void GameFightScene::onBackKey() {
    for (int tag : {kWatchRadioTag, kLoseTag, kWinTag, kBuyLayerTag, kPauseTag, kConfirmBuyPropTag, kShopTag,
                    kGuideRewardTag, kFbRewardTag}) {
        if (getChildByTag(tag)) return;  // that dialog answers the key itself
    }
    if (isGuideOrBonusRunning() || playLayer->isPropMode) return;
    openPause(kPauseFromBackKeyZ);
    // The player's way out of a round whose pause dialog cannot open.
    if (!getChildByTag(kPauseTag)) leaveToMap();
}

void GameFightScene::onPlayLayerPauseButtonClick() {
    if (isGuideOrBonusRunning()) return;
    openPause(kPauseFromButtonZ);
}

void GameFightScene::openPause(int z) {
    open(makePauseLayer(), "PauseLayer", kPauseTag, z);
}

qv::Node* GameFightScene::open(qv::Node* dialog, const char* what, int tag, int z) {
    if (!dialog) {
        qv::log("GameFightScene: no %s could be opened; the round goes on without it", what);
        return nullptr;
    }
    addChild(dialog, z, tag);
    return dialog;
}

void GameFightScene::closeDialog(int tag) {
    if (auto* dialog = dynamic_cast<PopupLayer*>(getChildByTag(tag))) dialog->RunMoveEndAction();
}

void GameFightScene::refreshGems(int tag) {
    if (auto* dialog = dynamic_cast<PopupLayer*>(getChildByTag(tag))) dialog->updateGoals();
}

void GameFightScene::openLevelStart() {
    open(makeSelectReadyLayer(), "SelectReadyLayer", kSelectReadyTag, kDialogZ);
}

void GameFightScene::openGemStore() {
    open(makeShopLayer(), "ShopLayer", kShopTag, kDialogZ);
}

void GameFightScene::leaveToMap() {
    if (qv::Scene* loading = LoadingShowScene::scene(0, 0))
        qv::Director::getInstance()->replaceScene(loading);
}
