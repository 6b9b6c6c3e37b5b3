// The dialog of a lost round: the level's number, another try or back to
// the map. Opening it reports the failure to the host, counts the loss
// towards the best-value offer on levels above 10, and plays the sound of
// losing. Retry tells the round at once; close and the back key tell it
// once the dialog has gone. Carries the host's advertising (placement 99).
#pragma once

#include "round/advertised_dialog.h"
#include "round/lose_layer_delegate.h"

class LoseLayer : public AdvertisedDialog {
public:
    static constexpr const char* kLayout = "ui/ui_lose.csb";
    static constexpr const char* kNativeLayout = "ui/ui_lose_native.csb";
    static constexpr int kDimmingTag = 69633;
    static constexpr int kRetryTag = 321;
    static constexpr int kAdPlacement = 99;

    static LoseLayer* create(int score, int level);
    using PopupLayer::init;
    bool init(int score, int level);

    LoseLayerDelegate* delegate = nullptr;
    int score = 0;  // passed on, not shown
    int level = 0;

protected:
    void onButton(int tag, qv::Button* button) override;
    void onClose() override;
    void onBack() override;

private:
    void slideIn();
    // Gone: the backdrop, then the round told, then the dialog.
    void leave();
};
