// The one-time reward for finishing the first tutorials: 100 gems, offered
// when the tutorial of level 3 ends for the first time. It is marked as given
// the moment it opens, so it never comes back, whether or not the player
// takes the gems ("btn_get"); the back key closes it without them. The gem
// counters elsewhere are not redrawn: the next screen that shows the balance
// reads it anew. Stands on the common dialog pattern; has no delegate.
// Depends on the dialog base and the player data.
#pragma once

#include "ui/popup_layer.h"

class GuideRewardLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_rewards.csb";
    static constexpr int kGetTag = 117;
    static constexpr int kRewardGems = 100;

    // The dialog, or null when its layout cannot be used.
    static GuideRewardLayer* create();
    bool init() override;

protected:
    void onButton(int tag, qv::Button* button) override;
};
