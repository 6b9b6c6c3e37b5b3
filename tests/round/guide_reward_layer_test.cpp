// The gem reward after the third tutorial: given once (marked the moment it
// opens), 100 gems from its button, none from the back key, and no dialog
// from a layout without its button.
#include "round/guide_reward_layer.h"

#include <gtest/gtest.h>

#include "platform/scene/button.h"
#include "services/user_data.h"
#include "tutorial_fixture.h"

namespace {

// Opens the dialog on the fixture's scene and works it by touch or back key, then reads the stored
// gems and the given flag. A closing dialog leaves the scene by itself, so the tests that close it
// hold a reference first.
class GuideRewardLayerTest : public TutorialTest {
protected:
    GuideRewardLayer* open() {
        GuideRewardLayer* dialog = GuideRewardLayer::create();
        // A null dialog is passed on, for the test to judge.
        if (dialog) scene()->addChild(dialog, 100, 269549825);
        advance(0.5);  // the panel has dropped in
        return dialog;
    }
    void pressGet(GuideRewardLayer* dialog) {
        auto* button = dynamic_cast<qv::Button*>(dialog->findByName("btn_get"));
        ASSERT_NE(button, nullptr);
        ASSERT_EQ(button->getTag(), GuideRewardLayer::kGetTag);
        qv::Size size = button->getContentSize();
        // The middle of the button in its own coordinates, turned into a canvas point, so the
        // press goes through the normal touch path.
        tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Leaving the scene takes the parent away. The caller's reference keeps the dialog readable
    // after that.
    static bool isOpen(const GuideRewardLayer* dialog) { return dialog->getParent() != nullptr; }
};

TEST_F(GuideRewardLayerTest, OpeningMarksTheRewardGivenAndTheButtonAddsTheGemsOnce) {
    // Starting from 30 tells adding from setting: one press gives 130, a second one that counted
    // would give 230.
    UserData::getInstance()->setUserGoals(30);
    ASSERT_FALSE(UserData::getInstance()->getGuideReward());
    GuideRewardLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(UserData::getInstance()->getGuideReward());
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 30);
    EXPECT_FALSE(contentComplained());
    qv::RefPtr<GuideRewardLayer> held(dialog);
    pressGet(dialog);
    pressGet(dialog);  // during the slide-out: nothing more
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 130);
    // One sound for two presses: the second is ignored as a whole, not just its gems.
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sounds/btn_click.ogg"});
    advance(PopupLayer::kSlideSeconds + 0.05);
    EXPECT_FALSE(isOpen(dialog));
}

TEST_F(GuideRewardLayerTest, TheBackKeyClosesItWithoutTheGemsAndItStaysGiven) {
    GuideRewardLayer* dialog = open();
    ASSERT_NE(dialog, nullptr);
    qv::RefPtr<GuideRewardLayer> held(dialog);
    pressBack();
    EXPECT_TRUE(logged("buy layer"));
    // The backdrop goes at once, while the panel is still sliding out.
    EXPECT_EQ(dialog->getChildByTag(PopupLayer::kBackdropTag), nullptr);
    advance(PopupLayer::kSlideSeconds + 0.05);
    EXPECT_FALSE(isOpen(dialog));
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 0);
    // The flag was set on opening, so closing without the gems gives up the reward for good.
    EXPECT_TRUE(UserData::getInstance()->getGuideReward());
}

TEST_F(GuideRewardLayerTest, ALayoutWithoutItsButtonGivesNoDialogAndNoFlag) {
    // A readable layout with a panel but no button, so creation gets as far as looking for its
    // nodes.
    writeContent("ui/ui_rewards.json",
                 R"({"root": {"name": "root", "children": [{"type": "sprite", "name": "bg",
                     "picture": "ui/common/panel_small.png"}]}})");
    EXPECT_EQ(GuideRewardLayer::create(), nullptr);
    EXPECT_TRUE(logged("has no node 'btn_get'"));
    // A dialog that never opened must not use up the reward, so it can still be given later.
    EXPECT_FALSE(UserData::getInstance()->getGuideReward());
}

}  // namespace
