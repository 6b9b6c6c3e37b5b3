// The common dialog pattern, on a small dialog of its own: modal touches,
// the back key to the topmost dialog only, the panel's drop-in and bounce,
// buttons at touch-began with the click sound, close (also during the
// slide-in, and only once), the height fit, the gem counter, the trace, and
// a layout without its panel.
#include "ui/popup_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "game_fixture.h"
#include "platform/scene/label.h"
#include "services/user_data.h"

namespace {

// Positions inside bg are relative to the panel. The tags 7 and 9 are what onButton() is given,
// the "?" shows whether the counter was ever filled, and marker stands outside the panel, so it
// shows the height fit without the drop-in.
constexpr const char* kLayout = R"({"root": {"name": "root", "size": [450, 800], "children": [
  {"type": "sprite", "name": "bg", "picture": "ui/common/panel_medium.png", "position": [225, 400],
   "children": [
     {"type": "button", "name": "btn_close", "tag": 7, "position": [380, 420], "normal": "ui/common/btn_close.png"},
     {"type": "button", "name": "btn_buy", "tag": 9, "position": [215, 80], "normal": "ui/common/btn_green_m.png"},
     {"type": "text", "name": "gems", "text": "?", "font": "fonts/Comfortaa-Bold.ttf", "position": [215, 300]}]},
  {"name": "marker", "position": [100, 400]}]}})";

// The least a dialog needs on top of PopupLayer, recording what the base class reports to it.
class GemDialog : public PopupLayer {
public:
    // Gives null when init() fails, as it does for a missing layout or one without its panel.
    static GemDialog* create(const std::string& layout, PanelEntry entry) {
        return qv::createAutoreleased<GemDialog>(layout, entry);
    }
    using PopupLayer::init;
    // The chain stops at the first failure, so the order counts: the layout has to be loaded by
    // initDialog() before need() can look for a button in it, and nodesFound() gives its verdict
    // after the last need().
    bool init(const std::string& layout, PanelEntry entry) {
        return BaseLayer::init() &&
               initDialog({layout, DialogStyle::kImagesBackdrop, kBackdropTag, entry, "gems"}) &&
               need<qv::Button>("btn_buy") && nodesFound();
    }
    void onButton(int tag, qv::Button*) override { pressed.push_back(tag); }
    void onClose() override { ++closes; }

    std::vector<int> pressed;
    // Counts what the close button reports; closing by the back key leaves it at 0.
    int closes = 0;
};

// Every dialog opens over a layer that counts the touches and keys reaching it. Anything above 0
// there means that the dialog let input through.
class PopupLayerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        layout = dataDir() + "gem_dialog.csb";
        // The layout is asked for as .csb but written as .json, which is what the loader reads for
        // that name. The temporary stream closes at the end of the statement, so the file is
        // complete before any dialog loads it.
        std::ofstream(dataDir() + "gem_dialog.json") << kLayout;
        qv::Scene* scene = qv::Scene::create();
        below = qv::Layer::create();
        auto* touches = qv::EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true to claim it.
        touches->onTouchBegan = [this](qv::Touch*, qv::Event*) { return ++touchesBelow, true; };
        qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches,
                                                                                                  below);
        auto* keys = qv::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](qv::KeyCode, qv::Event*) { ++keysBelow; };
        qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys,
                                                                                                  below);
        scene->addChild(below);
        show(scene);
    }

    GemDialog* open(PanelEntry entry = PanelEntry::Bounce, int tag = 285282321) {
        GemDialog* dialog = GemDialog::create(layout, entry);
        // Skipped when create() gave null, which is then handed on to the test.
        if (dialog) running()->addChild(dialog, 10, tag);
        return dialog;
    }
    static qv::Node* find(qv::Node* dialog, const std::string& name) { return dialog->findByName(name); }
    // Reads the dialog itself, so a test asking this after the close has to hold a reference to
    // it.
    bool isOpen(GemDialog* dialog) { return dialog->getParent() != nullptr; }

    std::string layout;
    qv::Layer* below = nullptr;
    int touchesBelow = 0, keysBelow = 0;
};

TEST_F(PopupLayerTest, TouchesAnywhereStopAtTheDialog) {
    open();
    // Longer than the slowest entry, 0.2 + 0.1 + 0.1 seconds, so the panel is at rest when it is
    // tapped.
    advance(0.5);
    tap(qv::Vec2(20, 20));    // on the dimmed area
    tap(qv::Vec2(225, 400));  // on the panel, between its buttons
    EXPECT_EQ(touchesBelow, 0);
}

// Each entry is followed from 800, the top edge, to 400 within 0.2 seconds. The bouncing ones then
// dip to 390 in 0.1 seconds and are back at 400 after 0.1 or 0.07 more; for Drop, 0 means there is
// no dip.
TEST_F(PopupLayerTest, ThePanelDropsFromTheTopEdgeAndBounces) {
    struct Case {
        PanelEntry entry;
        double upSeconds;
    };
    for (Case c :
         {Case{PanelEntry::Drop, 0}, Case{PanelEntry::Bounce, 0.1}, Case{PanelEntry::QuickBounce, 0.07}}) {
        GemDialog* dialog = open(c.entry);
        qv::Node* panel = find(dialog, "bg");
        EXPECT_FLOAT_EQ(panel->getPositionY(), 800);
        advance(0.2);
        EXPECT_NEAR(panel->getPositionY(), 400, 0.01);
        if (c.upSeconds > 0) {
            advance(0.1);
            EXPECT_NEAR(panel->getPositionY(), 390, 0.01);
            advance(c.upSeconds);
        }
        EXPECT_NEAR(panel->getPositionY(), 400, 0.01);
        dialog->removeFromParent();
    }
}

TEST_F(PopupLayerTest, ButtonsActWhenTouchedAfterTheClick) {
    GemDialog* dialog = open();
    advance(0.5);
    qv::Node* buy = find(dialog, "btn_buy");
    audio->clear();
    // The point is in the button's own space and is converted to the screen's. Beginning and end
    // of the touch are sent apart to show that the first alone does the work.
    touchBegin(buy->convertToWorldSpace(qv::Vec2(10, 10)));
    EXPECT_EQ(dialog->pressed, std::vector<int>{9});
    EXPECT_EQ(audio->effectsPlayed(), std::vector<std::string>{"sounds/btn_click.ogg"});
    touchEnd(buy->convertToWorldSpace(qv::Vec2(10, 10)));
    EXPECT_EQ(dialog->pressed, std::vector<int>{9});  // the release does nothing more
}

TEST_F(PopupLayerTest, CloseDuringTheSlideInStillClosesOnceAndTakesTheDimmingAtOnce) {
    GemDialog* dialog = open();
    // Keeps the dialog alive past its removal, for the last isOpen(); the release() at the end
    // pairs with it.
    dialog->retain();
    advance(0.05);  // the panel is still on its way in
    qv::Node* close = find(dialog, "btn_close");
    // Taken once: the second tap goes to the same spot although the panel is moving.
    qv::Vec2 at = close->convertToWorldSpace(qv::Vec2(20, 20));
    tap(at);
    EXPECT_EQ(dialog->getChildByTag(PopupLayer::kBackdropTag), nullptr);
    tap(at);  // pressed again while sliding out: no second close
    EXPECT_EQ(dialog->closes, 1);
    EXPECT_TRUE(isOpen(dialog));
    EXPECT_EQ(touchesBelow, 0);  // modal while it leaves
    // The slide-out has ended and the dialog has left its parent by now.
    advance(0.21);
    EXPECT_FALSE(isOpen(dialog));
    dialog->release();
}

TEST_F(PopupLayerTest, TheBackKeyClosesOnlyTheTopmostDialogAndTellsNobody) {
    GemDialog* first = open(PanelEntry::Drop, 1);
    qv::RefPtr<GemDialog> second(open(PanelEntry::Drop, 2));  // kept to look at once it is gone
    advance(0.3);
    pressBack();
    EXPECT_TRUE(logged("buy layer"));
    // The topmost dialog swallows the key, so neither the first dialog nor the layer below acts on
    // it.
    EXPECT_EQ(keysBelow, 0);
    advance(0.25);
    EXPECT_FALSE(running()->getChildByTag(2));
    EXPECT_EQ(running()->getChildByTag(1), first);
    EXPECT_EQ(second->closes, 0);  // what the owner is told is the close button's business
}

TEST_F(PopupLayerTest, OnATallScreenTheLayoutIsFittedToItsHeight) {
    // The width stays 450 units, so the height is 450 * 2160 / 1080 = 900. The layout was drawn
    // for 800, which makes the scale 900 / 800 = 1.125 and moves y from 400 to 450, while x stays
    // at 100.
    qv::Director::getInstance()->setFrameSize(qv::Size(1080, 2160));  // H = 900
    GemDialog* dialog = open();
    qv::Node* marker = find(dialog, "marker");
    EXPECT_FLOAT_EQ(marker->getPositionY(), 450);
    EXPECT_FLOAT_EQ(marker->getScaleX(), 1.125f);
    EXPECT_FLOAT_EQ(marker->getScaleY(), 1.125f);
    EXPECT_FLOAT_EQ(marker->getPositionX(), 100);
    advance(0.5);
    EXPECT_NEAR(find(dialog, "bg")->getPositionY(), 450, 0.01);
}

TEST_F(PopupLayerTest, TheGemCounterShowsTheBalance) {
    UserData::getInstance()->setUserGoals(430);
    GemDialog* dialog = open();
    auto* gems = dynamic_cast<qv::Label*>(find(dialog, "gems"));
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->getString(), "430");
    UserData::getInstance()->setUserGoals(80);
    // The counter is redrawn by this call, which reads the balance again.
    dialog->updateGoals();
    EXPECT_EQ(gems->getString(), "80");
}

TEST_F(PopupLayerTest, TheTraceNamesTheDialogByItsClassAndTag) {
    std::string trace = dataDir() + "trace.jsonl";
    ASSERT_TRUE(Trace::open(trace));
    GemDialog* dialog = open(PanelEntry::Drop, 285282321);
    advance(0.1);
    // Starts the slide-out without a button or a key; the closing is traced all the same.
    dialog->RunMoveEndAction();
    advance(0.25);
    // Closed before the file is read, so that all its lines are in it.
    Trace::close();
    std::ifstream in(trace);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // Keeps the dialog lines only, each cut to begin at its event, so what the trace writes
        // ahead of that does not matter.
        if (line.find("\"dialog\"") != std::string::npos)
            lines.push_back(line.substr(line.find("\"event\"")));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{R"("event":"dialog","open":"GemDialog","tag":285282321})",
                                               R"("event":"dialog","close":"GemDialog","tag":285282321})"}));
}

TEST_F(PopupLayerTest, ALayoutWithoutItsPanelOpensNothing) {
    std::string text = kLayout;
    // Renames the first "bg", quotes included, to a name of the same length. The rest of the
    // layout stays valid, so only the lookup of the panel can fail.
    text.replace(text.find("\"bg\""), 4, "\"bq\"");
    std::ofstream(dataDir() + "no_panel.json") << text;
    EXPECT_EQ(GemDialog::create(dataDir() + "no_panel.csb", PanelEntry::Drop), nullptr);
    EXPECT_TRUE(logged("GemDialog: " + dataDir() + "no_panel.csb has no node 'bg'"));
    EXPECT_EQ(GemDialog::create(dataDir() + "missing.csb", PanelEntry::Drop), nullptr);
}

}  // namespace
