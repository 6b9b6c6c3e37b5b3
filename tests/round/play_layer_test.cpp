// The heads-up display: the moves shown at once the first time and pulsed
// after, the stars lit as the score crosses each threshold, the goal slots
// laid out for one to four goals and counted down step by step to the done
// mark, the booster counts, its buttons and the booster-use mode, and a
// layout that lacks a node.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/file_utils.h"
#include "platform/io/layout_reader.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "platform/scene/bitmap_label.h"
#include "round/play_layer.h"
#include "round_fixture.h"
#include "services/user_data.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Anything that is not a bitmap label, null included, reads as "?". A wrong node then fails as a
// plain text mismatch and not as a crash.
std::string textOf(const qv::Node* node) {
    auto* label = dynamic_cast<const qv::BitmapLabel*>(node);
    return label ? label->getString() : "?";
}

// Pause is noted as 0 and a booster by its id, so one list keeps the order of all presses.
struct Presses : PlayLayerDelegate {
    void onPlayLayerPauseButtonClick() override { pressed.push_back(0); }
    void onPlayLayerPropClick(int propId) override { pressed.push_back(propId); }
    std::vector<int> pressed;
};

// Each test makes a display on the fixture's scene, feeds it numbers as the round would, lets time
// pass for the animations, and reads its labels and nodes directly.
class PlayLayerTest : public RoundTest {
protected:
    PlayLayer* show(ConfigMapItem config = {}, int level = 12) {
        PlayLayer* hud = PlayLayer::createLayer(config, level);
        // Creation gives null when the layout lacks a node, so both the scene and the delegate are
        // set only for a real display.
        if (hud) scene()->addChild(hud);
        if (hud) hud->delegate = &presses;
        advance(1.0 / 60);
        return hud;
    }
    // Slots count from 0 to 3, and each has a number node of the same name, so the search starts
    // at the slot.
    static qv::Node* goalCount(PlayLayer* hud, int slot) {
        return hud->targetSlots[slot]->getChildByName("target_num");
    }
    Presses presses;
};

TEST_F(PlayLayerTest, TheFirstMovesShowAtOnceAndLaterOnesPulseToTheNewestNumber) {
    PlayLayer* hud = show();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(textOf(hud->levelLabel), "~12~");
    EXPECT_EQ(textOf(hud->scoreLabel), "0");
    // The layout's own scale is the base of the pulse, so the checks below are relative to it and
    // not to 1.
    const float base = hud->movesLabel->getScaleX();
    hud->setMovesNum(25);
    EXPECT_EQ(textOf(hud->movesLabel), "25");
    EXPECT_EQ(hud->movesLabel->getNumberOfRunningActions(), 0u);
    hud->setMovesNum(25);
    EXPECT_EQ(hud->movesLabel->getNumberOfRunningActions(), 0u);  // the same number: nothing at all

    hud->setMovesNum(24);
    // At 0.2 s the pulse is at its widest, 1.2 times the base, and the label still has the old 25.
    advance(0.2);
    EXPECT_NEAR(hud->movesLabel->getScaleX(), base * 1.2f, 0.02f);
    EXPECT_EQ(textOf(hud->movesLabel), "25");
    // Comes in the middle of the pulse for 24. At 0.2 + 0.22 = 0.42 s the label reads 23, so the
    // text is taken when it is drawn and not when the pulse was started.
    hud->setMovesNum(23);
    advance(0.22);
    EXPECT_EQ(textOf(hud->movesLabel), "23");  // the first pulse already shows the newest
    advance(0.4);
    // However many numbers came during the pulses, the scale ends where it began and does not add
    // up.
    EXPECT_FLOAT_EQ(hud->movesLabel->getScaleX(), base);
}

TEST_F(PlayLayerTest, StarsLightAsTheScoreCrossesEachThreshold) {
    ConfigMapItem config;
    config.scoreOne = 100, config.scoreTwo = 200, config.scoreThree = 300;
    auto lit = [](PlayLayer* hud) {
        std::string stars;
        // One character per star in slot order, so "*.." means only the first is lit.
        for (qv::Node* star : hud->starIcons) stars += star->isVisible() ? '*' : '.';
        return stars;
    };
    struct Step {
        int score;
        const char* stars;
    };
    // One threshold at a time, a score equal to a threshold included.
    PlayLayer* hud = show(config);
    for (Step s : {Step{50, "..."}, Step{100, "*.."}, Step{250, "**."}, Step{300, "***"}}) {
        hud->setScoresNum(s.score);
        EXPECT_EQ(lit(hud), s.stars) << s.score;
    }
    // The stars are right as soon as the score is set, while the number needs this time to reach
    // 300.
    advance(0.35);
    EXPECT_EQ(textOf(hud->scoreLabel), "300");
    // A jump past two thresholds lights the first only; the second then waits for the third.
    hud = show(config);
    // 250 is past both 100 and 200 but lights one star. 260 crosses no further threshold, so
    // nothing changes. 310 crosses 300, and all three are lit.
    for (Step s : {Step{250, "*.."}, Step{260, "*.."}, Step{310, "***"}}) {
        hud->setScoresNum(s.score);
        EXPECT_EQ(lit(hud), s.stars) << s.score;
    }
}

TEST_F(PlayLayerTest, GoalSlotsAreLaidOutForOneToFourGoalsWithTheBoardsPictures) {
    struct Place {
        float x, y, scale;
    };
    struct Case {
        std::vector<CollectItem> goals;
        std::vector<Place> places;  // empty: where the layout has them
    };
    // One goal more than there are slots, so the last case also shows that the fifth is dropped.
    // The smaller cases take their goals from the front of the list.
    const std::vector<CollectItem> five = {{COL_ITEMS_RED, 5},
                                           {COL_ITEMS_GLASS, 9},
                                           {COL_ITEMS_DIAMOND, 2},
                                           {COL_ITEMS_STAR, 1},
                                           {COL_ITEMS_BLUE, 4}};
    // One to three goals get places and scales of their own; with four or more the slots stay
    // where the layout put them.
    for (const Case& c :
         {Case{{five[0]}, {{387.6f, 86, 0.7f}}},
          Case{{five[0], five[1]}, {{338.84f, 86, 0.67f}, {440, 86, 0.67f}}},
          Case{{five[0], five[1], five[2]}, {{293.85f, 86, 0.66f}, {388.5f, 86, 0.66f}, {488.2f, 86, 0.66f}}},
          Case{five, {}}}) {
        PlayLayer* hud = show();
        std::vector<qv::Vec2> laidOut;
        // Noted before the goals arrive, because setting them can move the slots.
        for (qv::Sprite* slot : hud->targetSlots) laidOut.push_back(slot->getPosition());
        hud->updateCollectNum(c.goals);
        const std::size_t shown = std::min<std::size_t>(c.goals.size(), 4);
        for (std::size_t i = 0; i < 4; ++i) {
            qv::Sprite* slot = hud->targetSlots[i];
            EXPECT_EQ(slot->isVisible(), i < shown) << c.goals.size() << " goals, slot " << i;
            // A hidden slot's place, picture and number are of no interest, and a list shorter
            // than four has no goal to compare it with.
            if (i >= shown) continue;
            qv::Vec2 at = c.places.empty() ? laidOut[i] : qv::Vec2(c.places[i].x, c.places[i].y);
            EXPECT_EQ(slot->getPosition(), at) << c.goals.size() << " goals, slot " << i;
            if (!c.places.empty()) {
                EXPECT_FLOAT_EQ(slot->getScaleY(), c.places[i].scale);
            }
            // The same frame object from the cache is expected, so the goal shows the picture of
            // its type.
            EXPECT_EQ(slot->getSpriteFrame(), qv::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                                  PlayLayer::getTypeImage(c.goals[i].type)));
            EXPECT_EQ(textOf(goalCount(hud, static_cast<int>(i))), std::to_string(c.goals[i].count));
        }
    }
    EXPECT_STREQ(PlayLayer::getTypeImage(COL_ITEMS_STAR), "star.png");
    EXPECT_STREQ(PlayLayer::getTypeImage(COL_ITEMS_SEA_ANIMAL), "sea_animal0.png");
    // A type without a picture of its own falls back to the star, so there is always a frame name
    // to look up.
    EXPECT_STREQ(PlayLayer::getTypeImage(42), "star.png");
}

TEST_F(PlayLayerTest, AFallenGoalCountsDownStepByStepAndAMetOneShowsTheDoneMark) {
    PlayLayer* hud = show();
    hud->updateCollectNum({{COL_ITEMS_RED, 5}, {COL_ITEMS_BLUE, 1}, {COL_ITEMS_GREEN, 3}});
    // The first call filled the slots; this one brings new counts for the same kinds: red down by
    // three, blue down to 0, green up by one.
    hud->updateCollectNum({{COL_ITEMS_RED, 2}, {COL_ITEMS_BLUE, 0}, {COL_ITEMS_GREEN, 4}});
    std::vector<std::string> red;
    // Each 0.3 s takes one off: 5 becomes 4, 3, then 2. The fourth round shows that it stops at
    // the new count.
    for (int step = 0; step < 4; ++step) {
        advance(0.3);
        red.push_back(textOf(goalCount(hud, 0)));
    }
    EXPECT_THAT(red, ElementsAre("4", "3", "2", "2"));
    // Blue reached 0: its number gives way to the done mark.
    EXPECT_FALSE(goalCount(hud, 1)->isVisible());
    bool done = false;
    // The mark is looked for by its place: a visible sprite exactly where the hidden number is.
    for (qv::Node* child : hud->targetSlots[1]->getChildren()) {
        auto* sprite = dynamic_cast<qv::Sprite*>(child);
        done |= sprite && child->isVisible() && child->getPosition() == goalCount(hud, 1)->getPosition();
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(textOf(goalCount(hud, 2)), "3");  // a count that went up is not shown
    // A kind not shown before changes nothing either.
    hud->updateCollectNum({{COL_ITEMS_PINK, 1}, {COL_ITEMS_BLUE, 0}, {COL_ITEMS_GREEN, 4}});
    advance(0.5);
    EXPECT_EQ(textOf(goalCount(hud, 0)), "2");
}

TEST_F(PlayLayerTest, BoosterCountsShowTheirNumberOrThePlusAndRedrawAfterAPurchase) {
    UserData* data = UserData::getInstance();
    // None in stock shows the plus in place of a number; 1002 with 12 covers the other case. The
    // two pictures exclude each other.
    data->updatePropInfo(1001, 0);
    data->updatePropInfo(1002, 12);
    PlayLayer* hud = show();
    // The bar's items count from 1, so item1 shows booster 1001 and item2 shows 1002.
    auto count = [&](int i) { return hud->bottomBar->getChildByName("item" + std::to_string(i)); };
    EXPECT_FALSE(count(1)->getChildByName("prop_num")->isVisible());
    EXPECT_TRUE(count(1)->getChildByName("img_forever")->isVisible());
    EXPECT_EQ(textOf(count(2)->getChildByName("prop_num")), "12");
    EXPECT_FALSE(count(2)->getChildByName("img_forever")->isVisible());
    data->updatePropInfo(1001, 3);
    // The stored count has to be changed first, since the event carries no number and the display
    // reads the data when it hears it.
    qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(PlayLayer::kUpdatePropNumEvent);
    EXPECT_EQ(textOf(count(1)->getChildByName("prop_num")), "3");
    EXPECT_TRUE(count(1)->getChildByName("prop_num")->isVisible());
    EXPECT_FALSE(count(1)->getChildByName("img_forever")->isVisible());
}

TEST_F(PlayLayerTest, ButtonsReportBoostersAndPauseAndTheBoosterModeSwapsTheBars) {
    PlayLayer* hud = show();
    // Item i reports 1000 + i, which gives 1001 to 1004 ahead of the 0 for pause.
    for (int i = 1; i <= 4; ++i) tapNamed(hud->bottomBar, "item" + std::to_string(i));
    tapNamed(hud->targetBar, "btn_pause");
    EXPECT_THAT(presses.pressed, ElementsAre(1001, 1002, 1003, 1004, 0));
    EXPECT_EQ(effectsPlayed().size(), 5u);

    // Both heights are kept from before the change: the bars move by 180 from here, in opposite
    // directions, and the bottom bar has to come back to exactly this place.
    const float bottomY = hud->bottomBar->getPositionY(), useY = hud->useItemBar->getPositionY();
    // Forgets the calls made so far, so the lists below hold only what the mode does: the banner
    // hidden on entry and shown again on leaving.
    host->clear();
    hud->ChangeTypeToUseProp(1002);
    // The bars slide, so their positions are compared only after the slide has ended.
    advance(0.2);
    EXPECT_TRUE(hud->isPropMode);
    EXPECT_NE(hud->getChildByTag(PlayLayer::kOverlayTag), nullptr);
    EXPECT_FLOAT_EQ(hud->bottomBar->getPositionY(), bottomY - 180);
    EXPECT_FLOAT_EQ(hud->useItemBar->getPositionY(), useY + 180);
    EXPECT_THAT(host->calls(), ElementsAre("hideBaner"));
    presses.pressed.clear();
    tapNamed(hud->useItemBar, "item_icon");  // not a button
    tapNamed(hud->targetBar, "btn_pause");   // dimmed
    // Handed straight to the handler, past the overlay: the beginning of a touch is no press.
    hud->onBtnClickCallBack(hud->bottomBar->getChildByName("item1"), qv::TouchEventType::Began);
    EXPECT_THAT(presses.pressed, IsEmpty());

    tapNamed(hud->useItemBar, "btn_item_ok");
    advance(0.2);
    EXPECT_FALSE(hud->isPropMode);
    EXPECT_EQ(hud->getChildByTag(PlayLayer::kOverlayTag), nullptr);
    EXPECT_FLOAT_EQ(hud->bottomBar->getPositionY(), bottomY);
    EXPECT_FALSE(hud->useItemBar->isVisible());
    EXPECT_THAT(host->calls(), ElementsAre("hideBaner", "ShowBannerAD"));
    hud->ChangeTypeToUseProp(1003);
    advance(0.2);
    tapNamed(hud->useItemBar, "btn_item_close");
    // Confirming sends 1 and closing sends 0. Both leave the mode through the same event, and only
    // the value tells them apart.
    EXPECT_THAT(eventsNamed(PlayLayer::kUsePropClickEvent),
                ElementsAre("event_users_use_prop_click 1", "event_users_use_prop_click 0"));
}

TEST_F(PlayLayerTest, ALayoutWithoutANodeItNeedsMakesNoDisplay) {
    std::string folder = dataDir() + "content/ui/";
    std::filesystem::create_directories(folder);
    // Has the three bars but nothing inside them, so the search for nodes gets past the bars and
    // stops at the first button.
    std::ofstream(folder + "play.json") << R"({"root": {"children": [{"name": "level_target_bar"},
        {"name": "bottom_bar"}, {"name": "use_item_bar"}]}})";
    // The test's folder comes first, so its layout is found ahead of the shipped one.
    qv::FileUtils::getInstance()->setSearchPaths({dataDir() + "content", "res", "game_ui"});
    // A layout read by an earlier test would be served from the cache and the file above never
    // opened.
    qv::LayoutReader::purgeCache();
    EXPECT_EQ(PlayLayer::createLayer({}, 1), nullptr);
    EXPECT_TRUE(logged("PlayLayer: ui/play.csb has no node 'btn_pause'"));
    // Drops the cut-down layout again, so a later test does not get it from the cache.
    qv::LayoutReader::purgeCache();
}

}  // namespace
