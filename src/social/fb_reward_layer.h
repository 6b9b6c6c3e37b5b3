// The day's reward for connecting to the social network: 5 gems, shown by
// the opener after the first successful login of a calendar day (the
// opener keeps to once a day). Taking them adds them to the balance, tells
// every gem counter ("event_update_goals_num") and the opener, and slides
// the dialog out; the back key slides it out without the gems. Depends on
// the dialog base and the player data.
#pragma once

#include "social/fb_reward_layer_delegate.h"
#include "ui/popup_layer.h"

class FbRewardLayer : public PopupLayer {
public:
    static constexpr const char* kLayout = "ui/ui_rewards_diamond.csb";
    static constexpr int kGetTag = 117;
    static constexpr int kRewardGems = 5;
    static constexpr const char* kGemsChangedEvent = "event_update_goals_num";

    // The mode is kept and not used. Null when the layout lacks a node the dialog needs.
    static FbRewardLayer* createLayer(int mode);
    using PopupLayer::init;
    bool init(int mode);

    FbRewardLayerDelegate* delegate = nullptr;
    int mode = 0;

protected:
    void onButton(int tag, qv::Button* button) override;
};
