// The map's pictures on the way and while scrolling: the loading screen
// decodes ahead only the sections around where the map opens, scrolling the
// whole map up and back (strokes and flings) has every section's pictures
// on it before it comes on screen and lets go of those far away, and a
// picture that is not there leaves its section without it after one line.
// Pictures decoded off the frame loop land by the next frame, as in the
// headless game. And the same scroll through the real game, as a journey.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "journey_fixture.h"
#include "map_fixture.h"
#include "menus/map_layer.h"
#include "menus/map_sections.h"
#include "platform/scene/sprite.h"
#include "ui/loading_show_scene.h"

namespace {

constexpr int kBands = map_sections::kCount + 1;  // the sections and the piece above them

class MapPicturesTest : public MapTest {
protected:
    void SetUp() override {
        MapTest::SetUp();
        // Nothing left over from another test: answers still on their way land, and what nothing uses goes.
        cache()->waitForDecodes();
        advance(0);
        cache()->removeUnusedTextures();
    }
    static qv::TextureCache* cache() { return qv::TextureCache::getInstance(); }

    void frame() {
        cache()->waitForDecodes();
        advance(1.0 / 60);
    }
    // The map reached through the loading screen, as the player reaches it.
    void enterMap() {
        show(LoadingShowScene::scene(0, 0));
        for (int i = 0; i < 60 && sceneName() != "MapScene"; ++i) frame();
        ASSERT_EQ(sceneName(), "MapScene");
    }

    static MapLayer* layer() { return map()->scrollView->mapLayer; }
    static float h() { return qv::Director::getInstance()->getVisibleSize().height; }
    static float viewBottom() { return -map()->scrollView->getContentOffset().y; }
    // Band b: section b, or the top piece for 13.
    static qv::Node* band(int b) {
        if (b <= map_sections::kCount) return layer()->getChildByTag(b);
        for (qv::Node* child : layer()->getChildren()) {
            if (child->getLocalZOrder() == MapLayer::kTopPieceZ) return child;
        }
        return nullptr;
    }
    static float bandBottom(int b) { return (b - 1) * h(); }
    static float bandTop(int b) {
        return bandBottom(b) + (b <= map_sections::kCount ? h() : band(b)->getContentSize().height);
    }
    static bool onScreen(int b) { return bandBottom(b) < viewBottom() + h() && bandTop(b) > viewBottom(); }
    // How far the view's middle is from the band, in view heights.
    static float away(int b) {
        float middle = viewBottom() + h() / 2;
        return std::max({bandBottom(b) - middle, middle - bandTop(b), 0.0f}) / h();
    }
    // Whether every sprite in the tree shows a picture.
    static bool allShown(qv::Node* node) {
        auto* sprite = dynamic_cast<qv::Sprite*>(node);
        if (sprite && !sprite->getTexture()) return false;
        const auto& children = node->getChildren();
        return std::all_of(children.begin(), children.end(), [](qv::Node* child) { return allShown(child); });
    }
    static std::string backdrop(int s) { return "images/map_bg_" + std::to_string(s) + ".jpg"; }

    // After each frame: a band on screen shows all its pictures, and has since the view's middle was at
    // least three quarters of a view from it (a quarter of a view of scrolling before it came on screen);
    // a section far from the view holds no backdrop, nor does the cache.
    void checkFrame() {
        for (int b = 1; b <= kBands; ++b) {
            bool shown = allShown(band(b));
            if (shown && !wasShown_[b]) shownFrom_[b] = away(b);
            wasShown_[b] = shown;
            if (!onScreen(b)) continue;
            cameOnScreen_[b] = true;
            ASSERT_TRUE(shown) << "band " << b << " at view bottom " << viewBottom();
            ASSERT_GE(shownFrom_[b], 0.75f) << "band " << b << " at view bottom " << viewBottom();
        }
        for (int s = 1; s <= map_sections::kCount; ++s) {
            if (away(s) <= MapLayer::kReleaseBeyond) continue;
            auto* bg = dynamic_cast<qv::Sprite*>(band(s)->getChildByTag(MapLayer::kBackdropTag));
            ASSERT_EQ(bg->getTexture(), nullptr) << "section " << s << " at view bottom " << viewBottom();
            ASSERT_EQ(cache()->getTextureForKey(backdrop(s)), nullptr) << "section " << s;
        }
    }
    // Bands whose pictures are there when the map opens were decoded ahead, not while scrolling.
    void startWatching() {
        for (int b = 1; b <= kBands; ++b) {
            wasShown_[b] = allShown(band(b));
            shownFrom_[b] = wasShown_[b] ? INFINITY : 0;
        }
    }
    // A finger moves 600 units over `frames` frames (up the map for +1, down for -1), lifts, and the map
    // glides to a stop; few frames make a fling. `checked` frames are checked.
    void stroke(float direction, int frames, bool checked = true) {
        auto next = [&] {
            frame();
            if (checked) checkFrame();
            return !HasFatalFailure();
        };
        qv::Vec2 finger(225, direction > 0 ? 700 : 100);
        touchBegin(finger);
        for (int i = 0; i < frames; ++i) {
            finger.y -= 600.0f / frames * direction;
            touchMove(finger);
            if (!next()) return;
        }
        touchEnd(finger);
        for (int i = 0; i < 600 && map()->scrollView->isScrolling(); ++i) {
            if (!next()) return;
        }
    }
    void scrollToTheTop(int frames, bool checked = true) {
        const float top = map()->scrollView->minContainerOffset().y;
        for (int n = 0; n < 60 && map()->scrollView->getContentOffset().y > top + 1 && !HasFatalFailure();
             ++n)
            stroke(1, frames, checked);
    }
    void scrollToTheBottom(int frames, bool checked = true) {
        for (int n = 0; n < 60 && map()->scrollView->getContentOffset().y < -1 && !HasFatalFailure(); ++n)
            stroke(-1, frames, checked);
    }

    bool wasShown_[kBands + 1] = {};
    float shownFrom_[kBands + 1] = {};
    bool cameOnScreen_[kBands + 1] = {};
};

TEST_F(MapPicturesTest, OnTheWayToTheMapOnlyTheSectionsAroundWhereItOpensAreDecodedAhead) {
    auto listed = [](float offset) {
        data()->setScrollViewPosY(offset);
        std::vector<std::string> pictures = MapScene::pictures();
        std::vector<int> sections;
        for (int s = 1; s <= map_sections::kCount; ++s) {
            if (std::count(pictures.begin(), pictures.end(), "images/map_bg_" + std::to_string(s) + ".jpg"))
                sections.push_back(s);
        }
        if (std::count(pictures.begin(), pictures.end(), "images/map_top.png")) sections.push_back(13);
        for (const char* always :
             {MapLayer::kStarPicture, MapLayer::kLockedPicture, "images/select_checkpoint1.png"})
            EXPECT_EQ(std::count(pictures.begin(), pictures.end(), always), 1) << always;
        return sections;
    };
    // 450 x 800: sections 800 high; the view's middle 400 above its bottom.
    EXPECT_EQ(listed(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(listed(-4000), (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(listed(-1e9f), (std::vector<int>{11, 12, 13}));  // held at the top, as the view holds it
    EXPECT_EQ(listed(NAN), (std::vector<int>{1, 2}));          // a broken offset: the map opens at its start
}

TEST_F(MapPicturesTest, ScrollingTheWholeMapHasEachSectionReadyBeforeItIsInViewAndLetsFarOnesGo) {
    qv::Director::getInstance()->setFrameSize(qv::Size(1080, 2400));  // sections 1000 high
    wonUpTo(40);
    enterMap();
    // The map's first frame: what is on screen was decoded ahead on the way.
    for (int b = 1; b <= kBands; ++b) {
        EXPECT_TRUE(!onScreen(b) || allShown(band(b))) << "band " << b;
    }
    startWatching();
    scrollToTheTop(30);  // strokes of 1200 units a second
    ASSERT_TRUE(onScreen(kBands));
    scrollToTheBottom(5);  // flings of 7200 units a second, each gliding on some 2000 units
    ASSERT_FLOAT_EQ(viewBottom(), 0);
    for (int b = 1; b <= kBands; ++b) EXPECT_TRUE(cameOnScreen_[b]) << "band " << b;
    // Back at level 1, the map holds the backdrops of the first sections, not of twelve.
    std::vector<int> held;
    for (int s = 1; s <= map_sections::kCount; ++s) {
        if (cache()->getTextureForKey(backdrop(s))) held.push_back(s);
    }
    ASSERT_GE(held.size(), 2u);
    EXPECT_LE(held.size(), 3u);
    EXPECT_EQ(held.front(), 1);
    EXPECT_EQ(held[1], 2);
}

TEST_F(MapPicturesTest, ABackdropThatIsNotThereLeavesItsSectionWithoutItAfterOneLine) {
    replaceContent("ui/map_2.json", R"({"root": {"name": "map_2", "size": [450, 800], "children": [
        {"type": "sprite", "name": "bg", "picture": "images/none.jpg", "tag": 2, "anchor": [0, 0]},
        {"type": "sprite", "name": "level_14", "picture": "images/select_checkpoint1.png", "position": [100, 100]}]}})");
    openMap();
    for (int i = 0; i < 2; ++i) {  // section 2 is let go near the top and shown again at the bottom
        scrollToTheTop(30, false);
        scrollToTheBottom(5, false);
    }
    ASSERT_FLOAT_EQ(viewBottom(), 0);
    qv::Node* section = band(2);
    EXPECT_EQ(dynamic_cast<qv::Sprite*>(section->getChildByTag(MapLayer::kBackdropTag))->getTexture(),
              nullptr);
    EXPECT_NE(dynamic_cast<qv::Sprite*>(section->getChildByName("level_14"))->getTexture(), nullptr);
    EXPECT_EQ(std::count_if(
                  logLines().begin(), logLines().end(),
                  [](const std::string& line) { return line.find("images/none.jpg") != std::string::npos; }),
              1);
}

// The real game on a dense phone: to the top (level 160 in view) and back to level 1, and no picture the
// map asks for is missing or fails to decode on the way (the cache and the decoder would say so).
TEST_F(JourneyTest, TheMapScrolledToTheTopAndBackFindsEveryPicture) {
    Run run = play(journey("map_scroll.journey"), "--size 1080x2400");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(only(run, {"scene"}).back(), R"("event":"scene","name":"MapScene"})");
    for (const std::string& line : only(run, {"log"})) {
        EXPECT_EQ(line.find("TextureCache:"), std::string::npos) << line;
        EXPECT_EQ(line.find("Image:"), std::string::npos) << line;
    }
}

}  // namespace
