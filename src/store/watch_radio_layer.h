// The video offer: five more moves for watching a rewarded video, made to
// a player who has already turned down buying them. Watch (tag 9) asks the
// delegate (the round) to play the video and leaves the offer open under
// it; close and the back key alike decline: the delegate is told and the
// offer slides out. The round closes it with RunMoveEndAction once the
// video is watched. A layout without a node it needs gives null (one log
// line). Depends on the dialog base.
#pragma once

#include "store/watch_radio_layer_delegate.h"
#include "ui/popup_layer.h"

class WatchRadioLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_video.csb";
    static constexpr int kWatchTag = 9;

    static WatchRadioLayer* create();
    bool init() override;

    WatchRadioLayerDelegate* delegate = nullptr;

protected:
    void onButton(int tag, qv::Button* button) override;
    void onClose() override;
    void onBack() override;
};
