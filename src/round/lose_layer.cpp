/*
 * Builds the dialog of a lost round, counts the loss as it opens and slides away when the player
 * chooses. init counts the loss only after the layout has been accepted, and the slide-in it
 * starts ends by calling showInterstitial. Each way out first gives the screen back to the banner;
 * they differ in what slides and in when the delegate is told.
 */
#include "round/lose_layer.h"

#include <string>

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "services/host_bridge.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "ui/node_text.h"

namespace {
constexpr float kEntrySeconds = 0.3f, kSettleSeconds = 0.2f;
// Losses on levels above this count towards the best-value offer.
constexpr int kCountedAbove = 10;
}  // namespace

LoseLayer* LoseLayer::create(int score, int level) {
    return qv::createAutoreleased<LoseLayer>(score, level);
}

bool LoseLayer::init(int roundScore, int levelNumber) {
    if (!BaseLayer::init()) return false;
    score = roundScore;
    level = levelNumber;
    UserData::SaveTogether once;  // the advertising counter and the loss counted: one save
    DialogStyle style{kLayout, DialogStyle::kUiBackdrop, kDimmingTag, PanelEntry::None};
    if (!initAdvertised(style, kNativeLayout, kAdPlacement)) return false;
    qv::Node* number = need("text_level_num");
    needAll({"ui_nolivesleft_1", "btn_retry", "btn_close"});
    if (!finishAdvertised()) return false;
    slideIn();
    setNodeText(number, std::to_string(level));

    failLevel(level);
    UserData* data = UserData::getInstance();
    // A loss on level 10 is not counted, one on level 11 is.
    if (level > kCountedAbove) data->setLoseTimes(data->getLoseTimes() + 1);
    SoundManager::getInstance()->playEffect("sounds/game_lose.ogg", false);
    return true;
}

void LoseLayer::slideIn() {
    // The slide brings the panel back to the place returned here; the interstitial follows 0.3 +
    // 0.2 = 0.5 seconds after the start.
    qv::Vec2 home = liftPanelAboveScreen();
    panel()->runAction(
        qv::Sequence::create({qv::MoveTo::create(kEntrySeconds, home), qv::DelayTime::create(kSettleSeconds),
                              qv::CallFunc::create([this] { showInterstitial(); })}));
}

void LoseLayer::onButton(int tag, qv::Button*) {
    if (tag != kRetryTag) return;
    giveScreenBackToBanner();
    if (delegate) delegate->onLoseLayerRetryCopy();
    slideOut(panel(), kSlideSeconds, [this] { removeFromParent(); });
}

void LoseLayer::onClose() {
    giveScreenBackToBanner();
    slideOut(panel(), kSlideSeconds, [this] { leave(); });
}

void LoseLayer::onBack() {
    giveScreenBackToBanner();
    // The back key slides the whole dialog, not just the panel as the close button does.
    slideOut(this, kSlideSeconds, [this] { leave(); });
}

void LoseLayer::leave() {
    removeChildByTag(kDimmingTag);
    if (delegate) delegate->onLoseLayerExitCopy();
    // The removal may destroy this object, so it comes after the last use of a member.
    removeFromParent();
}
