// What the round does with the answers of its dialogs: play again or the
// next level through the level-start dialog, leave for the level map, the
// social button of the level-start dialog and what its login leads to, and
// the tutorial's reward and end.
#include "board/board_layer.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "round/game_fight_scene.h"
#include "social/gamefacebook.h"

namespace {
constexpr const char* kSocialStateEvent = "event_update_selectlayer_type";
constexpr int kLoginSucceeded = 0;

void dispatchSocialState(bool loggedIn) {
    qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(kSocialStateEvent,
                                                                           loggedIn ? 1 : 0);
}
}  // namespace

void GameFightScene::onWinLayerRetryCopy() {
    openLevelStart();
}

// The old board stays behind the dialogs until the level-start dialog starts the next round.
void GameFightScene::onWinLayerNextCopy(qv::Node* winDialog) {
    if (level < kLastLevel) {
        ++level;
        if (winDialog && winDialog == getChildByTag(kWinTag)) closeDialog(kWinTag);
        openLevelStart();
    } else if (level == kLastLevel) {
        leaveToMap();
    }
}

void GameFightScene::onWinLayerExitCopy() {
    leaveToMap();
}

void GameFightScene::onLoseLayerRetryCopy() {
    openLevelStart();
}

void GameFightScene::onLoseLayerExitCopy() {
    leaveToMap();
}

void GameFightScene::onPauseLayerRetryCopy() {
    boardLayer->endGame();
    openLevelStart();
}

void GameFightScene::onPauseLayerHomeCopy() {
    leaveToMap();
}

void GameFightScene::onConnectFbClick() {
    GAMEFaceBook* social = GAMEFaceBook::getInstance();
    if (social->isLoggedIn()) {
        social->logout();
        dispatchSocialState(false);
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    social->login([this, alive](int result, const std::string&) {
        if (!alive.expired()) onSocialLogin(result);  // the player may have left the round meanwhile
    });
}

void GameFightScene::onSocialLogin(int result) {
    if (result != kLoginSucceeded) {
        closeSelectReadyLayer(getChildByTag(kSelectReadyTag));
        open(makeNoConnect(), "NoConnect", kNoConnectTag, kNoConnectZ);
        return;
    }
    dispatchSocialState(true);
    if (GAMEFaceBook::getInstance()->hasLoggedInToday()) return;  // today's reward is had
    closeSelectReadyLayer(getChildByTag(kSelectReadyTag));
    open(makeFbRewardLayer(), "FbRewardLayer", kFbRewardTag, kDialogZ);
}

void GameFightScene::onSelectRLayerCloseClick() {
    leaveToMap();
}

void GameFightScene::onNoConnectBtnClick() {
    openLevelStart();
}

void GameFightScene::onFbRewardLayerClick() {
    openLevelStart();
}

void GameFightScene::onGuideLayerReward() {
    open(makeGuideRewardLayer(), "GuideRewardLayer", kGuideRewardTag, kGuideRewardZ);
}

void GameFightScene::onGuideLayerEnd() {
    boardLayer->setIsGuideShow(false);
}
