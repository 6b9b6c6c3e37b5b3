/*
 * Slides the pause dialog in, stops the engine once the panel has arrived and starts it again on
 * each way out. onMoveEndCallBack serves both the opening and the closing, and tells them apart by
 * closeRequested_, which prepareClosing sets. The sound and music switches are stored in the
 * player data, and their pictures are redrawn from there.
 */
#include "round/pause_layer.h"

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/runtime/director.h"
#include "services/sound_manager.h"
#include "services/user_data.h"

namespace {
constexpr float kEntrySeconds = 0.3f, kSettleSeconds = 0.2f, kBounceDown = 0.2f, kBounceUp = 0.07f,
                kBounceDepth = 10;

qv::Director* engine() {
    return qv::Director::getInstance();
}

void resumeEngine() {
    // Does nothing while the engine runs, so one way out may call it twice: in prepareClosing and
    // again at the end of the slide.
    if (engine()->isPaused()) engine()->resume();
}
}  // namespace

PauseLayer* PauseLayer::create(int mode) {
    return qv::createAutoreleased<PauseLayer>(mode);
}

bool PauseLayer::init(int pauseMode) {
    if (!BaseLayer::init()) return false;
    mode = pauseMode;
    // Its backdrop is not 65553's: closing leaves it to slide out with the dialog.
    DialogStyle style{kLayout, DialogStyle::kUiBackdrop, qv::Node::kInvalidTag, PanelEntry::None};
    if (!initAdvertised(style, kNativeLayout, kAdPlacement)) return false;
    bg = panel();
    needAll({"btn_resume", "btn_retry", "btn_home", "btn_close", "btn_sound", "btn_music"});
    soundOff_ = need("sound_off");
    soundOn_ = need("sound_on");
    musicOff_ = need("music_off");
    musicOn_ = need("music_on");
    if (!finishAdvertised()) return false;
    slideIn();
    showSwitches();
    return true;
}

void PauseLayer::slideIn() {
    // The callback comes 0.3 + 0.2 = 0.5 seconds after the start. The bounce of -10 and then +10
    // units cancels out, so the panel still rests at bgHome.
    bgHome = liftPanelAboveScreen();
    // The bounce belongs to the paused engine: it plays once the round runs again.
    bg->runAction(qv::Sequence::create({
        qv::MoveTo::create(kEntrySeconds, bgHome),
        qv::DelayTime::create(kSettleSeconds),
        qv::CallFunc::create([this] { onMoveEndCallBack(bg, nullptr); }),
        qv::MoveBy::create(kBounceDown, qv::Vec2(0, -kBounceDepth)),
        qv::MoveBy::create(kBounceUp, qv::Vec2(0, kBounceDepth)),
    }));
}

void PauseLayer::onMoveEndCallBack(qv::Node*, void*) {
    showInterstitial();
    if (closeRequested_) {
        resumeEngine();
        removeFromParent();
        // The removal may have destroyed this object, so no member may be touched after it, and
        // the engine must not be paused again.
        return;
    }
    isOpened = true;
    engine()->pause();
}

void PauseLayer::prepareClosing() {
    closeRequested_ = true;
    giveScreenBackToBanner();
    resumeEngine();
}

void PauseLayer::onButton(int tag, qv::Button*) {
    UserData* data = UserData::getInstance();
    switch (tag) {
        case kResumeTag:
            // Has to come before the slide: a timed action would stand still in a paused engine
            // and the dialog would never leave.
            prepareClosing();
            RunMoveEndAction();
            break;
        case kRetryTag:
            prepareClosing();
            if (delegate) delegate->onPauseLayerRetryCopy();
            RunMoveEndAction();
            break;
        case kHomeTag:
            prepareClosing();
            if (delegate) delegate->onPauseLayerHomeCopy();  // the round leaves: nothing to slide
            break;
        case kSoundTag:
            // The new value is stored first, because neither the redraw nor the sound manager is
            // handed it.
            data->setSoundOff(!data->getSoundIsOff());
            showSwitches();
            SoundManager::getInstance()->updateEffectType();
            break;
        case kMusicTag:
            data->setMusicOff(!data->getMusicIsOff());
            showSwitches();
            SoundManager::getInstance()->updateBackgroundMusickType();
            break;
        default:
            break;
    }
}

void PauseLayer::onClose() {
    prepareClosing();
}

void PauseLayer::onBack() {
    prepareClosing();
    RunMoveEndAction();
}

void PauseLayer::showSwitches() {
    UserData* data = UserData::getInstance();
    bool soundOff = data->getSoundIsOff(), musicOff = data->getMusicIsOff();
    // Exactly one picture of each pair is visible, whatever the layout showed at first.
    soundOff_->setVisible(soundOff);
    soundOn_->setVisible(!soundOff);
    musicOff_->setVisible(musicOff);
    musicOn_->setVisible(!musicOff);
}
