// The map's view: a tap opens the level under the finger, a drag only
// scrolls (with the mouse and with a finger alike), a touch that stops a
// glide opens nothing, a locked level keeps the offset but opens nothing,
// levels at the sections' edges are found in their own section, the
// saved offset opens the map where it was (a broken one at its start), and
// only sections in view are drawn.
#include "menus/iscroll_view.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "map_fixture.h"
#include "platform/desktop/input_mapper.h"
#include "round/select_ready_layer.h"

namespace {

class IScrollViewTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        openMap();
    }
    iScrollView* view() const { return map()->scrollView; }
    float offset() const { return view()->getContentOffset().y; }
    qv::Node* levelNode(int level) const { return view()->mapLayer->levelNodes.at(level); }
    qv::Vec2 onScreen(int level) const { return scene_lookup::centreOnCanvas(levelNode(level)); }
    // The level whose start dialog is open (0: none).
    int opened() const {
        auto* dialog = dynamic_cast<SelectReadyLayer*>(map()->getChildByTag(MapScene::kSelectTag));
        return dialog ? dialog->level : 0;
    }
    void closeDialogs() {
        map()->removeChildByTag(MapScene::kSelectTag);
        advance(1.0 / 60);
    }
    // Brings a level to the middle of the view.
    void scrollTo(int level) {
        float mapY =
            levelNode(level)->getParent()->convertToWorldSpace(levelNode(level)->getPosition()).y - offset();
        view()->setContentOffset(qv::Vec2(0, view()->getViewSize().height / 2 - mapY));
        advance(1.0 / 60);
    }
    // A finger down at `from`, moved through `through` in small steps, lifted at the last point.
    void stroke(qv::Vec2 from, std::vector<qv::Vec2> through) {
        touchBegin(from);
        qv::Vec2 at = from;
        for (qv::Vec2 to : through) {
            for (int i = 1; i <= 4; ++i) {
                touchMove(at + (to - at) * (i / 4.0f));
                advance(1.0 / 60);
            }
            at = to;
        }
        touchEnd(at);
        advance(1.0 / 60);
    }
};

TEST_F(IScrollViewTest, ATapOpensTheLevelAndAMoveOfFifteenUnitsOnlyScrolls) {
    struct Case {
        const char* what;
        std::vector<qv::Vec2> moves;
        bool opens;
    };
    for (const Case& c :
         {Case{"still", {}, true}, Case{"14 up", {{0, 14}}, true}, Case{"14 down", {{0, -14}}, true},
          Case{"15 up", {{0, 15}}, false}, Case{"60 up", {{0, 60}}, false},
          Case{"up and back", {{0, 40}, {0, 0}}, false}, Case{"sideways", {{30, 0}}, true}}) {
        view()->setContentOffset(qv::Vec2(0, 0));
        advance(0.5);
        float before = offset();
        qv::Vec2 at = onScreen(1);
        std::vector<qv::Vec2> path;
        for (qv::Vec2 move : c.moves) path.push_back(at + move);
        stroke(at, path);
        EXPECT_EQ(opened(), c.opens ? 1 : 0) << c.what;
        if (!c.opens && c.moves.back().y != 0) {
            EXPECT_NE(offset(), before) << c.what << ": the map scrolls";
        }
        closeDialogs();
    }
}

TEST_F(IScrollViewTest, TheMouseAndAFingerTapAndDragAlike) {
    qv::InputMapper input;
    input.setWindowSize(qv::Size(450, 800));
    // Window units: y down from the top.
    auto windowY = [](float canvasY) { return static_cast<int>(800 - canvasY); };
    auto mouse = [&](Uint32 type, qv::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<int>(at.x), e.motion.y = windowY(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<int>(at.x), e.button.y = windowY(at.y);
        }
        input.handle(e);
        advance(1.0 / 60);
    };
    auto finger = [&](Uint32 type, qv::Vec2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = 7;
        e.tfinger.x = at.x / 450, e.tfinger.y = windowY(at.y) / 800.0f;
        input.handle(e);
        advance(1.0 / 60);
    };
    qv::Vec2 at = onScreen(1);
    for (int k = 0; k < 20; ++k)
        mouse(SDL_MOUSEMOTION, at + qv::Vec2(0, k == 0 ? 0 : 100));  // hovering: nothing
    mouse(SDL_MOUSEBUTTONDOWN, at);
    mouse(SDL_MOUSEBUTTONUP, at);
    EXPECT_EQ(opened(), 1) << "a click";
    closeDialogs();
    mouse(SDL_MOUSEBUTTONDOWN, at);
    for (int k = 1; k <= 5; ++k) mouse(SDL_MOUSEMOTION, at + qv::Vec2(0, 12.0f * k));
    mouse(SDL_MOUSEBUTTONUP, at + qv::Vec2(0, 60));
    EXPECT_EQ(opened(), 0) << "a mouse drag";
    view()->setContentOffset(qv::Vec2(0, 0));
    advance(1);
    finger(SDL_FINGERDOWN, at);
    finger(SDL_FINGERUP, at);
    EXPECT_EQ(opened(), 1) << "a finger's tap";
    closeDialogs();
    finger(SDL_FINGERDOWN, at);
    for (int k = 1; k <= 5; ++k) finger(SDL_FINGERMOTION, at + qv::Vec2(0, 12.0f * k));
    finger(SDL_FINGERUP, at + qv::Vec2(0, 60));
    EXPECT_EQ(opened(), 0) << "a finger's drag";
}

TEST_F(IScrollViewTest, ATouchThatCatchesAGlidingMapOpensNothing) {
    wonUpTo(40);
    openMap();
    scrollTo(30);
    qv::Vec2 from(400, 300);
    touchBegin(from);
    for (int i = 1; i <= 3; ++i) {
        touchMove(from + qv::Vec2(0, 20.0f * i));  // a flick up
        advance(1.0 / 60);
    }
    touchEnd(from + qv::Vec2(0, 60));
    advance(1.0 / 60);
    ASSERT_TRUE(view()->isScrolling());
    tap(onScreen(30));
    EXPECT_EQ(opened(), 0);
    ASSERT_TRUE(runUntil([&] { return !view()->isScrolling(); }, 5));
    tap(onScreen(30));  // the map is still: now it is a tap
    EXPECT_EQ(opened(), 30);
}

TEST_F(IScrollViewTest, ALockedLevelKeepsTheOffsetButOpensNothing) {
    view()->setContentOffset(qv::Vec2(0, -37));
    advance(1.0 / 60);
    tap(onScreen(5));
    advance(1.0 / 60);
    EXPECT_EQ(opened(), 0);
    EXPECT_FLOAT_EQ(data()->getScrollViewPosY(), -37);
    tap(qv::Vec2(20, 400));  // beside the path: nothing is hit, nothing saved
    EXPECT_FLOAT_EQ(data()->getScrollViewPosY(), -37);
}

TEST_F(IScrollViewTest, LevelsAtTheSectionsEdgesOpenFromTheirOwnSection) {
    wonUpTo(159);
    openMap();
    for (int level : {13, 14, 145, 146, 160}) {
        scrollTo(level);
        tap(onScreen(level));
        EXPECT_EQ(opened(), level);
        EXPECT_FLOAT_EQ(data()->getScrollViewPosY(), offset()) << level;
        closeDialogs();
    }
}

TEST_F(IScrollViewTest, ATapIsTestedOnlyAgainstTheLevelsOfTheSectionItFallsIn) {
    // Level 13's button reaches far over the top of its section; the second section has no levels.
    replaceContent("ui/map_1.json", R"({"root": {"name": "map_1", "size": [450, 800], "children": [
        {"type": "sprite", "name": "level_13", "picture": "images/select_checkpoint1.png", "position": [225, 800],
         "scale": 5, "children": [{"type": "text", "name": "num_13", "text": "13", "font": "fonts/Comfortaa-Bold.ttf"}]}]}})");
    replaceContent("ui/map_2.json", R"({"root": {"name": "map_2", "size": [450, 800]}})");
    wonUpTo(12);
    openMap();
    view()->setContentOffset(qv::Vec2(0, -400));  // the view shows the map from 400 to 1200
    advance(1.0 / 60);
    tap(qv::Vec2(225, 500));  // map height 900: over level 13's button, but in section 2
    EXPECT_EQ(opened(), 0);
    tap(qv::Vec2(225, 300));  // map height 700, in section 1
    EXPECT_EQ(opened(), 13);
}

TEST_F(IScrollViewTest, TheMapOpensWhereItWasLeftAndOnlyWhatIsInViewIsDrawn) {
    data()->setScrollViewPosY(-4000);
    openMap();
    EXPECT_FLOAT_EQ(offset(), -4000);
    // The view shows map heights 4000 to 4800: section 6, with its neighbours near its edges.
    std::vector<bool> shown;
    for (int s = 1; s <= 12; ++s) shown.push_back(view()->mapLayer->getChildByTag(s)->isVisible());
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, true, true, true, false, false, false,
                                        false, false}));
    data()->setScrollViewPosY(-1e9f);  // beyond the top: held at the top
    openMap();
    EXPECT_FLOAT_EQ(offset(), view()->minContainerOffset().y);
    EXPECT_TRUE(view()->mapLayer->getChildByTag(12)->isVisible());
    EXPECT_FALSE(view()->mapLayer->getChildByTag(1)->isVisible());
    for (float broken : {std::nanf(""), INFINITY}) {  // a settings file spoilt on disk
        data()->setScrollViewPosY(broken);
        openMap();
        EXPECT_FLOAT_EQ(offset(), 0);
        EXPECT_TRUE(view()->mapLayer->getChildByTag(1)->isVisible());
        EXPECT_TRUE(logged("iScrollView: the saved offset " +
                           std::string(std::isnan(broken) ? "nan" : "inf") +
                           " is not a place on the map; the map opens at its start"));
    }
}

}  // namespace
