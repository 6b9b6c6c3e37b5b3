// The lose dialog: the level's number (not the score), the failure reported
// to the host, the loss counted above level 10 only, the sound of losing,
// the interstitial around its entry, and its ways out: retry told at once,
// close and the back key told once the dialog has gone.
#include "round/lose_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "services/user_data.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LoseLayerTest : public DialogTest {};

TEST_F(LoseLayerTest, ItShowsTheLevelReportsTheFailureAndCountsLossesAboveLevelTen) {
    UserData* data = UserData::getInstance();
    for (int level : {10, 11}) {
        SCOPED_TRACE(level);
        data->setLoseTimes(2);
        host->clear();
        show(LoseLayer::create(98765, level));
        EXPECT_EQ(textOf("text_level_num"), std::to_string(level));
        EXPECT_EQ(data->getLoseTimes(), level > 10 ? 3 : 2);
        EXPECT_THAT(host->calls(), ElementsAre("showPopAD(0,99)", "getIsShowNative",
                                               "failLevel(" + std::to_string(level) + ")"));
    }
    EXPECT_THAT(effectsPlayed(), Contains("sounds/game_lose.ogg"));
    // In over 0.3 s, then 0.2 s more: the interstitial.
    advance(0.45);
    EXPECT_FALSE(host->wasCalled("showPopAD(1,99)"));
    advance(0.1);
    EXPECT_TRUE(host->wasCalled("showPopAD(1,99)"));
}

TEST_F(LoseLayerTest, RetryTellsTheRoundAtOnceCloseAndTheBackKeyOnceTheDialogHasGone) {
    struct Case {
        const char* button;  // null: the back key
        const char* told;
        bool toldAtOnce;
    };
    for (Case c : {Case{"btn_retry", "lose retry", true}, Case{"btn_close", "lose exit", false},
                   Case{nullptr, "lose exit", false}}) {
        SCOPED_TRACE(c.told);
        answers.told.clear();
        qv::RefPtr<LoseLayer> lose(show(LoseLayer::create(100, 7)));
        advance(1);
        c.button ? press(c.button) : pressBack();
        if (c.toldAtOnce) {
            EXPECT_THAT(answers.told, ElementsAre(c.told));
        } else {
            EXPECT_THAT(answers.told, IsEmpty());
        }
        EXPECT_NE(lose->getChildByTag(LoseLayer::kDimmingTag),
                  nullptr);  // the backdrop stays while it slides
        advance(0.25);
        EXPECT_THAT(answers.told, ElementsAre(c.told));
        EXPECT_EQ(lose->getParent(), nullptr);
    }
}

}  // namespace
