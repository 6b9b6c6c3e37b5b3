/*
 * Builds the reward dialog, records the reward as given while opening, and adds the gems to the
 * saved balance when the button is pressed.
 */
#include "round/guide_reward_layer.h"

#include "services/user_data.h"

GuideRewardLayer* GuideRewardLayer::create() {
    return qv::createAutoreleased<GuideRewardLayer>();
}

bool GuideRewardLayer::init() {
    if (!BaseLayer::init()) return false;
    if (!initDialog({kLayout, DialogStyle::kImagesBackdrop, kBackdropTag, PanelEntry::Bounce, ""}))
        return false;
    need<qv::Button>("btn_get");
    if (!nodesFound()) return false;
    // Comes after the layout checks, so a dialog that cannot be built does not use up the reward.
    UserData::getInstance()->setGuideReward(true);
    return true;
}

void GuideRewardLayer::onButton(int tag, qv::Button*) {
    if (tag != kGetTag) return;
    UserData* data = UserData::getInstance();
    data->setUserGoals(data->getUserGoals() + kRewardGems);
    RunMoveEndAction();
}
