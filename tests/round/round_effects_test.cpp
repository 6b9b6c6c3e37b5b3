// The round's effects through the scene: which combo values say and show
// what, a newer combo taking over the word on screen, the bonus banner in
// its place, the words never wider than the screen; the flights' arcs, and
// a landing burst that cannot be loaded.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/io/file_utils.h"
#include "platform/io/layout_reader.h"
#include "platform/render/texture_cache.h"
#include "round/round_effects.h"
#include "round_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RoundEffectsTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        round = play(threeInARowLevel(5, {{"num5", 10}}));
        ASSERT_NE(round, nullptr);
    }
    // Null when no word is on screen. The bonus banner is not found this way, as it does not carry
    // the combo tag.
    qv::Sprite* word() const {
        return dynamic_cast<qv::Sprite*>(round->getChildByTag(round_effects::kComboTag));
    }
    // Textures are compared by pointer, which works because a sprite showing the same picture uses
    // the cached texture.
    static qv::Texture2D* picture(const std::string& name) {
        return qv::TextureCache::getInstance()->getTextureForKey(name);
    }
    // The board plays sounds of its own, so only file names containing "combo" or "bonus" are
    // kept, in the order they were played.
    std::vector<std::string> spoken() const {
        std::vector<std::string> said;
        for (const std::string& effect : effectsPlayed()) {
            if (effect.find("combo") != std::string::npos || effect.find("bonus") != std::string::npos)
                said.push_back(effect);
        }
        return said;
    }
    TestRound* round = nullptr;
};

TEST_F(RoundEffectsTest, ThreeWavesOrMoreAreAnnouncedInWordsAndVoice) {
    for (int quiet : {0, 1, 2}) round->onCreateComboEffect(quiet);
    EXPECT_EQ(word(), nullptr);
    EXPECT_THAT(spoken(), IsEmpty());
    struct Case {
        int combo;
        const char* picture;
        const char* sound;
        float scale;  // of a new word, on an 800-unit screen
    };
    // 3 is the lowest value announced and 9 still has a picture of its own. From 10 on the last
    // word stays, so 25 shows the same picture, sound and scale as 10.
    for (Case c : {Case{3, "ui/combo3.png", "sounds/effect_combo_good.ogg", 1},
                   Case{9, "ui/combo9.png", "sounds/effect_combo_amazing.ogg", 1},
                   Case{10, "ui/combo10.png", "sounds/effect_combo_unbelievable.ogg", 0.9f},
                   Case{25, "ui/combo10.png", "sounds/effect_combo_unbelievable.ogg", 0.9f}}) {
        round->onCreateComboEffect(c.combo);
        ASSERT_NE(word(), nullptr) << c.combo;
        EXPECT_EQ(word()->getTexture(), picture(c.picture)) << c.combo;
        EXPECT_FLOAT_EQ(word()->getScaleX(), c.scale) << c.combo;
        // Half of the 450 width, and 37/60 of the 800 height: 800 * 37 / 60 = 493.333.
        EXPECT_EQ(word()->getPosition(), qv::Vec2(225, 493.333f)) << c.combo;
        EXPECT_EQ(word()->getLocalZOrder(), 99);
        EXPECT_EQ(spoken().back(), c.sound) << c.combo;
        advance(1.1);  // faded in, held, faded out and gone
        EXPECT_EQ(word(), nullptr) << c.combo;
    }
}

TEST_F(RoundEffectsTest, ANewerComboTakesOverTheWordOnScreenAndTheBonusReplacesIt) {
    round->onCreateComboEffect(3);
    qv::Sprite* first = word();
    advance(0.6);
    // A size different from the 1 a new word gets, so that finding 0.8 after the next combo proves
    // the sprite was taken over as it was and not set up anew.
    first->setScale(0.8f);  // wherever and however large it is then
    round->onCreateComboEffect(4);
    EXPECT_EQ(word(), first);
    EXPECT_EQ(first->getTexture(), picture("ui/combo4.png"));
    EXPECT_FLOAT_EQ(first->getScaleX(), 0.8f);
    // The first word started at 0 and would be gone by 1.1 seconds. The second took over at 0.6,
    // so at 1.6 it is still there, and at 1.7 it has gone.
    advance(1.0);  // the first would have gone by now: the second started from its fade-in
    EXPECT_EQ(word(), first);
    advance(0.1);
    EXPECT_EQ(word(), nullptr);

    round->onCreateComboEffect(5);
    // The bonus removes the combo word at once instead of taking it over, so the banner is a
    // separate sprite and has to be found by its picture.
    round->onCreateComboEffect(round_effects::kBonusCombo);
    EXPECT_EQ(word(), nullptr);
    qv::Sprite* banner = nullptr;
    for (qv::Node* child : round->getChildren()) {
        auto* sprite = dynamic_cast<qv::Sprite*>(child);
        if (sprite && sprite->getTexture() == picture("ui/play_text_bonustime.png")) banner = sprite;
    }
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getPosition(), qv::Vec2(225, 493.333f));
    EXPECT_EQ(spoken().back(), "sounds/bonus_time3.ogg");
}

TEST_F(RoundEffectsTest, TheWordsFollowTheScreensHeightButNeverOutgrowItsWidth) {
    struct Case {
        float height;  // of the visible canvas, 450 wide
        // Expected y is 37/60 of the height, so 600 gives 370. Scale is the height over 800 but at
        // most 1: 600 gives 0.75, while 1000 stays at 1 instead of 1.25.
        float y, scale;
    };
    // A tablet's 600, a 9:16 phone's 800, a 9:20 phone's 1000.
    for (Case c : {Case{600, 370, 0.75f}, Case{800, 493.333f, 1}, Case{1000, 616.667f, 1}}) {
        for (int combo : {10, round_effects::kBonusCombo}) {
            SCOPED_TRACE(std::to_string(c.height) + " " + std::to_string(combo));
            // A bare node is enough to hold the word, and the canvas size is passed in, so no
            // round has to be played for each screen.
            auto* scene = qv::Node::create();
            round_effects::announceCombo(scene, combo, qv::Size(450, c.height));
            ASSERT_EQ(scene->getChildrenCount(), 1u);
            qv::Node* shown = scene->getChildren()[0];
            // This factor comes on top of the screen's own scale: on the 600 canvas the longest
            // word ends at 0.75 * 0.9 = 0.675.
            const float wordScale = combo == 10 ? 0.9f : 1;  // the longest word is made smaller
            EXPECT_NEAR(shown->getPositionY(), c.y, 0.01f);
            EXPECT_FLOAT_EQ(shown->getScaleX(), c.scale * wordScale);
            EXPECT_LE(shown->getContentSize().width * shown->getScaleX(), 450);
        }
    }
}

TEST_F(RoundEffectsTest, FlightsSwingOutSidewaysBeyondTheGoalBar) {
    const qv::Vec2 to = round_effects::flightTarget(qv::Size(450, 800));
    EXPECT_NEAR(to.y, 800 * 6.56f / 7, 1e-3);
    struct Case {
        float fromX, controlX;
    };
    // The control point lies across the middle, x 225, from the start, at the start's own distance
    // but at least 200. From 100 the distance of 125 becomes 200, giving 425; from -25 it is 250,
    // giving 475. A start exactly in the middle swings right.
    for (Case c : {Case{225, 425}, Case{225.5f, 25}, Case{-25, 475}, Case{475, -25}, Case{100, 425}}) {
        qv::Vec2 control = round_effects::flightControlPoint(qv::Vec2(c.fromX, 200), to);
        EXPECT_NEAR(control.x, c.controlX, 1e-3) << c.fromX;
        // The control point is a quarter of the way up: the target is at about 749.7, so from 200
        // it lies near 337.4.
        EXPECT_NEAR(control.y, 200 + (to.y - 200) * 0.25f, 1e-3) << c.fromX;
    }
}

TEST_F(RoundEffectsTest, ALandingBurstPlaysOnceOrIsSkippedWhenItCannotBeLoaded) {
    // Counts the bursts among the round's children by their draw order, the one mark the test has
    // to tell them by.
    auto bursts = [this] {
        int n = 0;
        for (qv::Node* child : round->getChildren())
            n += child->getLocalZOrder() == round_effects::kArrivalZOrder;
        return n;
    };
    int landed = 0;
    round_effects::flyGoal(round, qv::Vec2(100, 300), COL_ITEMS_DIAMOND, nullptr, round->winSize,
                           [&] { ++landed; });
    // Long enough for the flight to land but not for the burst to finish, which takes part of the
    // next 0.6 seconds.
    advance(1.2);
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(bursts(), 1);
    advance(0.6);
    EXPECT_EQ(bursts(), 0);  // gone on its last frame

    std::string folder = dataDir() + "content/effect/";
    std::filesystem::create_directories(folder);
    // A file of the burst's name that is not valid JSON, written into the test's own data folder
    // so that the shipped layout stays as it is.
    std::ofstream(folder + "play_effect_baoshi_star.json") << "{ not a layout";
    // The test's folder comes first in the search order, so the broken file is found before the
    // shipped one.
    qv::FileUtils::getInstance()->setSearchPaths({dataDir() + "content", "res", "game_ui"});
    // The first flight has already loaded this layout. Without the purge the cached copy would be
    // used and the broken file never read.
    qv::LayoutReader::purgeCache();
    std::size_t children = round->getChildrenCount();
    round_effects::flyGoal(round, qv::Vec2(100, 300), COL_ITEMS_DIAMOND, nullptr, round->winSize,
                           [&] { ++landed; });
    // The one extra child is the flying piece. It has to be gone again after landing, and the
    // callback has to run, even though no burst can follow.
    EXPECT_EQ(round->getChildrenCount(), children + 1);
    advance(1.2);
    EXPECT_EQ(landed, 2);
    EXPECT_EQ(bursts(), 0);
    EXPECT_EQ(round->getChildrenCount(), children);  // the piece went all the same
    EXPECT_THAT(effectsPlayed(), Contains("sounds/game_targets_arrived.ogg"));
    // Leaves nothing from the changed folder in the shared cache for the tests that come after.
    qv::LayoutReader::purgeCache();
}

}  // namespace
