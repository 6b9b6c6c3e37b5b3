// The tutorials of levels 1 to 3 as they ship, played as a player follows
// them on many starting boards: every move step's finger shows a swap the
// board takes (the levels' own pieces make the line whatever the random fill
// draws), every touch step ends at a touch on the cover, and the tutorial ends
// with the level marked as guided and the board playing on.
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "services/user_data.h"
#include "tutorial_fixture.h"

namespace {

constexpr int kSeeds = 40;

class ShippedGuidesTest : public TutorialTest {
protected:
    // Follows every step of the guide, failing the test where a step cannot be followed.
    void followGuide(int level, int seed) {
        qv::GuideReading reading = qv::readGuideFile(GuideLayer::guideFileName(level));
        ASSERT_TRUE(reading.guide) << reading.error;
        for (std::size_t i = 0; i < reading.guide->steps.size(); ++i) {
            const qv::GuideStep& step = reading.guide->steps[i];
            std::string where = "level " + std::to_string(level) + ", seed " + std::to_string(seed) +
                                ", step " + std::to_string(i + 1);
            ASSERT_TRUE(guideShowing()) << where;
            ASSERT_EQ(guide->stepIndex, static_cast<int>(i)) << where;
            if (step.shouldTouchGoon) {
                tap(coverPoint());
                advance(0.1);
                continue;
            }
            ASSERT_TRUE(step.finger) << where;
            RandomSwap swap = fingerSwap(*step.finger);
            ASSERT_EQ(this->swap(board, swap.row, swap.col, swap.direction), SwapOutcome::Accepted) << where;
            advance(0.1);
        }
        EXPECT_FALSE(guideShowing()) << "level " << level << ", seed " << seed;
    }
};

TEST_F(ShippedGuidesTest, EveryGuideCanBeFollowedOnEveryStartingBoard) {
    for (int level = 1; level <= 3; ++level) {
        for (int seed = 1; seed <= kSeeds; ++seed) {
            qv::Clock::freezeAt(1'700'000'000 + 7919 * seed);
            UserData::getInstance()->setShouldGuide(level, false);
            ASSERT_NE(startTutorial(level), nullptr);
            ASSERT_NE(guide, nullptr) << "level " << level;
            followGuide(level, seed);
            EXPECT_TRUE(UserData::getInstance()->getIsShouldGuide(level));
            EXPECT_FALSE(board->getIsGuideShow());
            // The round plays on: any swap the board offers stands.
            std::vector<RandomSwap> swaps = legalSwaps(board);
            ASSERT_FALSE(swaps.empty());
            EXPECT_EQ(swap(board, swaps[0].row, swaps[0].col, swaps[0].direction), SwapOutcome::Accepted);
            endRound();
        }
    }
    EXPECT_FALSE(contentComplained()) << "the tutorial's layouts and pictures are all there";
}

}  // namespace
