// The level-start dialog: the goals from the level file and where they sit,
// the boosters locked, introduced once on their level (and the wait for the
// tap on them), their counts, ticking and unticking through the scene's
// event, what closing, the back key and play do with the ticks, the social
// button, its slide-in, and a layout that lacks a node.
#include "round/select_ready_layer.h"

#include <gtest/gtest.h>

#include "board_fixture.h"
#include "map_fixture.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"
#include "services/data_factory.h"

namespace {

// A scene answering as the map does: a booster the player has is ticked back through the event.
struct Owner : SelectReadyLayerDelegate {
    void onConnectFbClick() override { calls.push_back("connect"); }
    // The call is logged before the event goes out, and the event is dispatched unconditionally:
    // this owner never checks the count, so any refusal to tick has to come from the dialog
    // itself.
    void onSelectRLayerItemClick(int propId, qv::Node*) override {
        calls.push_back("booster " + std::to_string(propId));
        qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(SelectReadyLayer::kTickEvent,
                                                                               propId);
    }
    void onSelectRLayerCloseClick() override { calls.push_back("close"); }
    // One entry per call, in order, with the booster's id in the text ("booster 2001"). The list
    // runs on across dialogs opened in the same test, so a test that looks for silence clears it
    // first.
    std::vector<std::string> calls;
};

// Puts the dialog on a bare scene with Owner in the map's place, so what a test sees comes from
// the dialog and not from the map's own handling of its delegate calls.
class SelectReadyLayerTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        show(qv::Scene::create());
    }
    // Returns null when the layout can't be built, before anything touches the dialog. The
    // delegate is set before the dialog joins the scene. The half second outlasts the slide-in,
    // which needs 0.25 + 0.1 + 0.1 = 0.45 seconds, so taps land on nodes at rest.
    SelectReadyLayer* open(int level) {
        SelectReadyLayer* dialog = SelectReadyLayer::createLayer(level);
        if (!dialog) return nullptr;
        dialog->delegate = &owner;
        running()->addChild(dialog, MapScene::kSelectZ, MapScene::kSelectTag);
        advance(0.5);  // slid in
        return dialog;
    }
    // Takes the goals by value, so the added "moves" entry stays out of the caller's map and
    // goals.size() there still counts goals alone. Call it before open(), as the dialog reads the
    // level while it is being created.
    void writeLevel(int level, std::map<std::string, int> goals) {
        goals["moves"] = 20;
        replaceContent("map/level" + std::to_string(level) + ".tmx",
                       levelTmx({{". . .", ". . .", ". . ."}, goals}));
    }
    // Booster ids start at 2001 and layout names at 1: 2003 gives "select_item3".
    static qv::Node* item(SelectReadyLayer* dialog, int propId) {
        return dialog->findByName("select_item" + std::to_string(propId - 2000));
    }
    // A missing node counts as not shown, so EXPECT_FALSE(shown(...)) also passes when the name
    // isn't found. Where the node has to exist, pair it with a check that fails on null.
    static bool shown(qv::Node* node) { return node && node->isVisible(); }
    // Sets the flag that the dialog itself leaves behind after an introduction, so the booster is
    // unlocked with nothing to wait for. It has to come before open().
    static void introduce(int propId) { data()->setIsShowGuideOpen(propId, true); }
    // Taps the place where the booster sits, whether or not it is visible, which lets a test try a
    // locked one.
    void tapItem(SelectReadyLayer* dialog, int propId) {
        tap(scene_lookup::centreOnCanvas(item(dialog, propId)));
    }
    // Reads the stored tick, 1 or 0, rather than the picture, so ticks can be added up over
    // several boosters.
    static int ticked(int propId) { return DataFactoryC::getInstance()->getSelectedOne(propId); }
    // The pointer comparison comes first: if the dialog has already left the scene, the && stops
    // there and isClosing() isn't called on it. A dialog still sliding out is a child of the scene
    // but counts as closed.
    bool isOpen(SelectReadyLayer* dialog) const {
        return running()->getChildByTag(MapScene::kSelectTag) == dialog && !dialog->isClosing();
    }

    Owner owner;
};

TEST_F(SelectReadyLayerTest, TheGoalsComeFromTheLevelFileAndSitByHowManyThereAre) {
    // A second, untouched copy of the layout gives the designed x of the four slots. With four
    // goals the dialog is expected to leave them there, while one to three goals get positions of
    // their own.
    qv::Node* laidOut = qv::LayoutReader::createNode(SelectReadyLayer::kLayout);
    std::vector<float> layoutX;
    for (int k = 1; k <= 4; ++k)
        layoutX.push_back(laidOut->findByName("target" + std::to_string(k))->getPositionX());
    // Entry i of kinds, counts and x describes the slot "target<i+1>", so the three lists need
    // equal length, and that length is the number of slots expected to be visible.
    struct Case {
        std::map<std::string, int> goals;
        std::vector<int> kinds, counts;
        std::vector<float> x;
    };
    // In the three-goal case std::map sorts "num10" ahead of "num3" as text, yet the slots must
    // read 3, 6, 10. With five goals the fifth, num9, has no slot and is left out; with none, all
    // four slots stay hidden.
    for (const Case& c :
         {Case{{{"num5", 20}}, {5}, {20}, {191.56f}},
          Case{{{"num2", 8}, {"num9", 4}}, {2, 9}, {8, 4}, {141.34f, 241.79f}},
          Case{{{"num3", 3}, {"num6", 1}, {"num10", 30}}, {3, 6, 10}, {3, 1, 30}, {79.82f, 191.57f, 298.63f}},
          Case{{{"num1", 2}, {"num4", 1}, {"num7", 9}, {"num8", 9}}, {1, 4, 7, 8}, {2, 1, 9, 9}, layoutX},
          Case{{{"num1", 2}, {"num4", 1}, {"num7", 9}, {"num8", 9}, {"num9", 5}},
               {1, 4, 7, 8},
               {2, 1, 9, 9},
               layoutX},
          Case{{}, {}, {}, {}}}) {
        writeLevel(7, c.goals);
        SelectReadyLayer* dialog = open(7);
        for (std::size_t i = 0; i < 4; ++i) {
            auto* slot = dynamic_cast<qv::Sprite*>(dialog->findByName("target" + std::to_string(i + 1)));
            // Has to be an ASSERT: a slot wrongly visible would otherwise index past the end of
            // the case's lists below.
            ASSERT_EQ(slot->isVisible(), i < c.kinds.size()) << i;
            if (!slot->isVisible()) continue;
            EXPECT_FLOAT_EQ(slot->getPositionX(), c.x[i]);
            EXPECT_EQ(slot->getSpriteFrame(), qv::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                                  SelectReadyLayer::getTypeImage(c.kinds[i])));
            // The count is a plain label in some slots and a bitmap one in others, so both casts
            // are tried and the one that isn't null is read.
            auto* count = dynamic_cast<qv::Label*>(slot->getChildByName("num_text"));
            auto* bitmapCount = dynamic_cast<qv::BitmapLabel*>(slot->getChildByName("num_text"));
            EXPECT_EQ(count ? count->getString() : bitmapCount->getString(), std::to_string(c.counts[i]));
        }
        // Takes the dialog out so that the next case's is alone under the shared tag.
        dialog->removeFromParent();
    }
    EXPECT_STREQ(SelectReadyLayer::getTypeImage(1), "star.png");
    EXPECT_STREQ(SelectReadyLayer::getTypeImage(4), "sea_animal0.png");
}

// Measured as the player sees it: the goals' box in the middle of the dialog, and the row of goals,
// first to last, in the middle of the box (the three-goal row is a little uneven, by about 2 units).
TEST_F(SelectReadyLayerTest, OneToFourGoalsSitCentredInTheirBox) {
    // Gives the x of a node's anchor point in the other node's own space. Going through world
    // space makes the result independent of how deeply either is nested and of where the panel
    // stands.
    auto across = [](const qv::Node* node, const qv::Node* within) {
        return within->convertToNodeSpace(node->convertToWorldSpace(node->getAnchorPointInPoints())).x;
    };
    for (const std::map<std::string, int>& goals :
         std::vector<std::map<std::string, int>>{{{"num5", 20}},
                                                 {{"num2", 8}, {"num9", 4}},
                                                 {{"num3", 3}, {"num6", 1}, {"num10", 30}},
                                                 {{"num1", 2}, {"num4", 1}, {"num7", 9}, {"num8", 9}}}) {
        writeLevel(7, goals);
        SelectReadyLayer* dialog = open(7);
        qv::Node* panel = dialog->findByName("bg");
        qv::Node* box = dialog->findByName("goals_box");
        EXPECT_NEAR(across(box, panel), panel->getContentSize().width / 2, 1);
        qv::Node* first = dialog->findByName("target1");
        qv::Node* last = dialog->findByName("target" + std::to_string(goals.size()));
        ASSERT_TRUE(last->isVisible());
        // The midpoint of the outer two goals stands for the row's middle. For two goals it is
        // (141.34 + 241.79) / 2 = 191.57, the same as a lone goal's place; for three it is (79.82
        // + 298.63) / 2 = 189.23, which is why the tolerance is 3 and not 1.
        EXPECT_NEAR((across(first, box) + across(last, box)) / 2, box->getContentSize().width / 2, 3)
            << goals.size() << " goals";
        dialog->removeFromParent();
    }
}

// Level 1 is rewritten with a single goal so that the fallback can be recognised by its count of
// 11. The title must still carry the level asked for, 900.
TEST_F(SelectReadyLayerTest, ALevelWithoutItsFileShowsTheGoalsOfLevelOne) {
    writeLevel(1, {{"num6", 11}});
    SelectReadyLayer* dialog = open(900);
    EXPECT_TRUE(shown(dialog->findByName("target1")));
    EXPECT_FALSE(shown(dialog->findByName("target2")));
    EXPECT_EQ(dynamic_cast<qv::BitmapLabel*>(dialog->findByName("target1")->getChildByName("num_text"))
                  ->getString(),
              "11");
    EXPECT_EQ(dynamic_cast<qv::Label*>(dialog->findByName("text_level_num"))->getString(), "900");
}

TEST_F(SelectReadyLayerTest, ANewPlayerSeesEveryBoosterLockedAndIsNotHeldUp) {
    SelectReadyLayer* dialog = open(5);
    EXPECT_FALSE(dialog->isGuideLock);
    for (int propId : {2001, 2002, 2003}) {
        qv::Node* slot = item(dialog, propId);
        EXPECT_FALSE(slot->isVisible());
        bool lockThere = false;
        // The lock is a sibling at the slot's position, not a child, since a child would vanish
        // with the hidden slot. It is recognised by its texture, which the cache hands out as one
        // shared object per path.
        for (qv::Node* sibling : slot->getParent()->getChildren()) {
            auto* lock = dynamic_cast<qv::Sprite*>(sibling);
            lockThere |=
                lock && lock->getPosition() == slot->getPosition() &&
                lock->getTexture() == qv::TextureCache::getInstance()->addImage("images/item_icon_lock.png");
        }
        EXPECT_TRUE(lockThere) << propId;
    }
    tapNode("btn_play");
    EXPECT_TRUE(runUntilScene("LoadingShowScene", 0.1));
}

TEST_F(SelectReadyLayerTest, ItsLevelIntroducesABoosterOnceAndWaitsForTheTapOnIt) {
    SelectReadyLayer* dialog = open(6);
    EXPECT_TRUE(dialog->isGuideLock);
    // The booster is marked as introduced on opening, before the tap. That is why the second
    // open(6) below finds nothing to wait for.
    EXPECT_TRUE(data()->getIsShowGuideOpen(2001));
    EXPECT_TRUE(data()->getIsShouldGuide(6));
    ASSERT_NE(item(dialog, 2001)->getChildByTag(SelectReadyLayer::kFingerTag), nullptr);
    EXPECT_FALSE(shown(item(dialog, 2002)));
    // While the dialog waits, all four ways out have to be dead: close, social, play and the back
    // key. The half second after them would let a wrongly started slide-out finish and be noticed.
    tapNode("btn_close");
    tapNode("btn_fb");
    tapNode("btn_play");
    pressBack();
    advance(0.5);
    EXPECT_TRUE(isOpen(dialog));
    EXPECT_FALSE(runUntilScene("LoadingShowScene", 0.1));
    EXPECT_TRUE(owner.calls.empty());
    tapItem(dialog, 2001);
    EXPECT_EQ(owner.calls, std::vector<std::string>{"booster 2001"});
    EXPECT_FALSE(dialog->isGuideLock);
    EXPECT_EQ(item(dialog, 2001)->getChildByTag(SelectReadyLayer::kFingerTag), nullptr);
    dialog->removeFromParent();

    dialog = open(6);  // shown again: 2001 stays available, nothing waits
    EXPECT_FALSE(dialog->isGuideLock);
    EXPECT_TRUE(shown(item(dialog, 2001)));
    EXPECT_EQ(item(dialog, 2001)->getChildByTag(SelectReadyLayer::kFingerTag), nullptr);
}

// Level 9 introduces 2002 and level 15 introduces 2003, whatever has happened to the earlier
// boosters: 2001 stays locked at level 9 because its own level was never opened here.
TEST_F(SelectReadyLayerTest, EachIntroductionStandsAlone) {
    SelectReadyLayer* dialog = open(9);
    EXPECT_TRUE(dialog->isGuideLock);
    EXPECT_FALSE(shown(item(dialog, 2001)));
    EXPECT_NE(item(dialog, 2002)->getChildByTag(SelectReadyLayer::kFingerTag), nullptr);
    tapItem(dialog, 2001);  // hidden behind its lock: not a booster to tap
    EXPECT_TRUE(dialog->isGuideLock);
    dialog->removeFromParent();
    introduce(2001);
    dialog = open(15);
    EXPECT_EQ(item(dialog, 2001)->getChildByTag(SelectReadyLayer::kFingerTag), nullptr);
    EXPECT_EQ(item(dialog, 2002)->getChildByTag(SelectReadyLayer::kFingerTag), nullptr);
    EXPECT_NE(item(dialog, 2003)->getChildByTag(SelectReadyLayer::kFingerTag), nullptr);
}

TEST_F(SelectReadyLayerTest, ABoosterShowsItsCountOrTheMarkThatSellsMore) {
    for (int propId : {2001, 2002, 2003}) introduce(propId);
    data()->updatePropInfo(2001, 0);
    data()->updatePropInfo(2002, 3);
    SelectReadyLayer* dialog = open(20);
    EXPECT_TRUE(shown(item(dialog, 2001)->getChildByName("img_add")));
    EXPECT_FALSE(shown(item(dialog, 2001)->getChildByName("item_num")));
    EXPECT_FALSE(shown(item(dialog, 2002)->getChildByName("img_add")));
    ASSERT_TRUE(shown(item(dialog, 2002)->getChildByName("item_num")));
    EXPECT_EQ(dynamic_cast<qv::Label*>(item(dialog, 2002)->getChildByName("item_num"))->getString(), "3");
    // 2003 keeps its starting count, and none of the three carries a tick, whatever its count.
    for (int propId : {2001, 2002, 2003})
        EXPECT_FALSE(shown(item(dialog, propId)->getChildByName("selected_gou")));
}

TEST_F(SelectReadyLayerTest, TicksToggleCloseClearsThemAndPlayTakesThemIntoTheRound) {
    for (int propId : {2001, 2002, 2003}) introduce(propId);
    SelectReadyLayer* dialog = open(20);
    // Looks at the tick mark on screen, where ticked() looks at the stored value. The two are
    // checked side by side because they could drift apart.
    auto tick = [&](int propId) { return shown(item(dialog, propId)->getChildByName("selected_gou")); };
    tapItem(dialog, 2001);
    EXPECT_EQ(ticked(2001), 1);
    EXPECT_TRUE(tick(2001));
    tapItem(dialog, 2001);
    EXPECT_EQ(ticked(2001), 0);
    EXPECT_FALSE(tick(2001));
    tapItem(dialog, 2002);
    tapItem(dialog, 2003);
    // The scene's reference goes when the dialog is removed, so without this one getParent() below
    // would be called on a destroyed object.
    qv::RefPtr<SelectReadyLayer> kept(dialog);  // to look at once it is gone
    tapNode("btn_close");
    EXPECT_EQ(owner.calls.back(), "close");
    advance(0.3);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(ticked(2002) + ticked(2003), 0);

    dialog = open(20);
    tapItem(dialog, 2001);
    tapItem(dialog, 2003);
    tapNode("btn_play");
    EXPECT_TRUE(runUntilScene("LoadingShowScene", 0.1));
    // Unlike closing, play leaves the ticks in place for the round to read. The counts stay at 3
    // because starting a round doesn't spend a booster yet.
    EXPECT_EQ(ticked(2001) + ticked(2003), 2);
    for (int propId : {2001, 2002, 2003})
        EXPECT_EQ(data()->getOnePropInfo(propId), 3);  // the board takes them
}

TEST_F(SelectReadyLayerTest, ABoosterWithNoneLeftIsNotTickedWhateverTheSceneSays) {
    introduce(2003);
    data()->updatePropInfo(2003, 0);
    SelectReadyLayer* dialog = open(20);
    tapItem(dialog, 2003);  // this scene ticks whatever is tapped
    EXPECT_EQ(ticked(2003), 0);
    EXPECT_FALSE(shown(item(dialog, 2003)->getChildByName("selected_gou")));
}

TEST_F(SelectReadyLayerTest, TheBackKeySlidesOutAndClearsTheTicksWithoutTellingTheScene) {
    introduce(2001);
    SelectReadyLayer* dialog = open(20);
    tapItem(dialog, 2001);
    // Drops the "booster 2001" entry left by the tap, so that an empty list afterwards means the
    // back key reported nothing, where the close button reports "close".
    owner.calls.clear();
    qv::RefPtr<SelectReadyLayer> kept(dialog);  // to look at once it is gone
    pressBack();
    advance(0.3);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(ticked(2001), 0);
    EXPECT_TRUE(owner.calls.empty());
}

TEST_F(SelectReadyLayerTest, ANewDialogShowsNoTickAndHoldsNoneLeftOver) {
    introduce(2002);
    // Plants a tick as if left by an earlier dialog. If opening kept it, the store would say 1
    // while the player sees no mark, and the first tap would turn the booster off instead of on.
    DataFactoryC::getInstance()->setSelectedOneInfo(2002, 1);
    SelectReadyLayer* dialog = open(20);
    EXPECT_EQ(ticked(2002), 0);
    tapItem(dialog, 2002);  // the first tap ticks what the player sees unticked
    EXPECT_EQ(ticked(2002), 1);
    EXPECT_TRUE(shown(item(dialog, 2002)->getChildByName("selected_gou")));
}

TEST_F(SelectReadyLayerTest, TheSocialButtonShowsTheLoginAndTheDaysGift) {
    struct Case {
        bool loggedIn;
        int lastLogin;  // seconds before now; -1 never
        bool login, logout, gift;
    };
    const int now = GAMEFaceBook::getTimeSecondsNow();
    // The gift shows for a player who is logged out and has never logged in. It is hidden after a
    // login an hour ago, and while logged in.
    for (Case c : {Case{false, -1, false, true, true}, Case{false, 3600, false, true, false},
                   Case{true, 60, true, false, false}}) {
        agent->loggedIn = c.loggedIn;
        // The stored time is absolute, with 0 for never: 3600 becomes now - 3600, and -1 becomes
        // 0. It has to be set, like the login state, before the dialog opens and draws its button.
        data()->setFaceBookLoginTime(c.lastLogin < 0 ? 0 : now - c.lastLogin);
        SelectReadyLayer* dialog = open(20);
        qv::Node* button = dialog->findByName("btn_fb");
        EXPECT_EQ(shown(button->getChildByName("login")), c.login);
        EXPECT_EQ(shown(button->getChildByName("logout")), c.logout);
        EXPECT_EQ(shown(button->getChildByName("icon_gift")), c.gift);
        tapNode("btn_fb");
        EXPECT_EQ(owner.calls.back(), "connect");
        auto* events = qv::Director::getInstance()->getEventDispatcher();
        // The event's number picks the picture on a dialog that is already open: 1 shows the login
        // state and takes the gift away, 0 shows the logout state again.
        events->dispatchCustomEvent(SelectReadyLayer::kLoginEvent, 1);
        EXPECT_TRUE(shown(button->getChildByName("login")));
        EXPECT_FALSE(shown(button->getChildByName("icon_gift")));
        events->dispatchCustomEvent(SelectReadyLayer::kLoginEvent, 0);
        EXPECT_TRUE(shown(button->getChildByName("logout")));
        dialog->removeFromParent();
    }
}

TEST_F(SelectReadyLayerTest, ThePanelDropsFromAboveTheScreenAndBounces) {
    // Built by hand because open() would advance past the whole slide before the start could be
    // measured.
    SelectReadyLayer* dialog = SelectReadyLayer::createLayer(3);
    running()->addChild(dialog, 99);
    qv::Node* panel = dialog->findByName("bg");
    const float home = 410;  // its place in the layout, on an 800-high screen
    // Half the panel's height above the top edge, so the panel starts just out of sight.
    EXPECT_FLOAT_EQ(panel->getPositionY(), 800 + panel->getBoundingBox().size.height / 2);
    advance(0.25);
    EXPECT_NEAR(panel->getPositionY(), home, 0.01);
    // The panel overshoots its place by 10 units at 0.35 seconds and is back at 0.45.
    advance(0.1);
    EXPECT_NEAR(panel->getPositionY(), home - 10, 0.01);
    advance(0.1);
    EXPECT_NEAR(panel->getPositionY(), home, 0.01);
}

TEST_F(SelectReadyLayerTest, ALayoutWithoutANodeItNeedsGivesNoDialog) {
    // The replacement keeps the background but none of the nodes the dialog looks up inside it.
    // Creation has to give null rather than a half-built dialog, and the log has to name the
    // missing node.
    replaceContent("ui/ui_level.json", R"({"root": {"name": "ui_level", "size": [450, 800], "children": [
        {"type": "sprite", "name": "bg", "picture": "ui/common/panel_large.png", "position": [225, 400]}]}})");
    EXPECT_EQ(SelectReadyLayer::createLayer(3), nullptr);
    EXPECT_TRUE(logged("SelectReadyLayer: ui/ui_level.csb has no node 'text_level_num'"));
}

}  // namespace
