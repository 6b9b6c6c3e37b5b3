// The pause dialog of a round. Once its panel has come in it pauses the
// whole engine (frame updates and timed actions stand still; touches and
// keys still reach the dialog), and every way out resumes it before the
// dialog goes. It offers resume and close, retry (the round ends its board
// and opens the level-start dialog) and home (the round leaves for the
// map), and the switches of the music and the sounds, which take effect at
// once, also while paused. A close pressed while the panel still comes in
// removes the dialog at the first open/close step that follows, and the
// engine is never paused. Carries the host's advertising (placement 1).
#pragma once

#include "round/advertised_dialog.h"
#include "round/pause_layer_delegate.h"

class PauseLayer : public AdvertisedDialog {
public:
    static constexpr const char* kLayout = "ui/ui_paused.csb";
    static constexpr const char* kNativeLayout = "ui/ui_paused_native.csb";
    static constexpr int kResumeTag = 9, kRetryTag = 85, kHomeTag = 88, kSoundTag = 86, kMusicTag = 93;
    static constexpr int kAdPlacement = 1;

    static PauseLayer* create(int mode);
    using PopupLayer::init;
    bool init(int mode);

    // The open/close step: at the end of the slide-in it pauses the engine;
    // at the end of the slide-out that follows a close it resumes it and
    // removes the dialog.
    void onMoveEndCallBack(qv::Node* node, void* data) override;

    PauseLayerDelegate* delegate = nullptr;
    int mode = 0;  // the round passes 0; nothing reads it
    qv::Vec2 bgHome;
    qv::Node* bg = nullptr;
    bool isOpened = false;

protected:
    void onButton(int tag, qv::Button* button) override;
    void onClose() override;
    void onBack() override;

private:
    void slideIn();
    // Before any way out: a close is requested, the screen goes back to the banner, the engine runs again.
    void prepareClosing();
    void showSwitches();

    bool closeRequested_ = false;
    // The switches' pictures: each shows its "off" one while that is off.
    qv::Node *soundOff_ = nullptr, *soundOn_ = nullptr, *musicOff_ = nullptr, *musicOn_ = nullptr;
};
