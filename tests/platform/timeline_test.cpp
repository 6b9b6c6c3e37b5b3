// Layout timelines played in virtual time: keyframes with easing, held and
// stepped values, clips once and looping, the last-frame callback and what
// it may do, and frame ranges.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

// Ten frames a second, so frame n is at n / 10 s.
const char* kEffect = R"({
  "root": {"name": "root", "children": [
    {"type": "sprite", "name": "star", "picture": "PICTURE_A"},
    {"name": "bg", "children": [{"type": "sprite", "name": "icon"}]}]},
  "timeline": {
    "fps": 10,
    "clips": [{"name": "show", "start": 0, "end": 10}, {"name": "idle", "start": 10, "end": 20}],
    "tracks": [
      {"node": "star", "property": "position", "keyframes": [{"frame": 0, "value": [0, 0]}, {"frame": 10, "value": [100, 0]}]},
      {"node": "bg/icon", "property": "scale",
       "keyframes": [{"frame": 0, "value": 0.5, "ease": "quadIn"}, {"frame": 10, "value": [1, 2]}]},
      {"node": "star", "property": "visible", "keyframes": [{"frame": 0, "value": false}, {"frame": 4, "value": true}]},
      {"node": "star", "property": "opacity",
       "keyframes": [{"frame": 0, "value": 0, "ease": "hold"}, {"frame": 6, "value": 255}]},
      {"node": "star", "property": "rotation", "keyframes": [{"frame": 10, "value": 0}, {"frame": 20, "value": 90}]},
      {"node": "star", "property": "picture", "keyframes": [{"frame": 0, "value": "PICTURE_A"}, {"frame": 15, "value": "PICTURE_B"}]}
    ]}
})";

// SetUp feeds one JSON text to both reader calls, so the node tree and the timeline match, but
// they stay unconnected until a test calls runAction on root. The node pointers are plain ones
// into the scene, which holds root once it has been added.
class TimelineTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        test::writeSolidPng(file("a.png"), 4, 4, {255, 0, 0, 255});
        test::writeSolidPng(file("b.png"), 8, 8, {0, 0, 255, 255});
        std::string json = kEffect;
        for (auto [from, to] :
             {std::pair{"PICTURE_A", file("a.png")}, std::pair{"PICTURE_B", file("b.png")}}) {
            // Each search starts again from the beginning, so the loop ends only because the file
            // paths do not contain the placeholder they replace.
            for (auto at = json.find(from); at != std::string::npos; at = json.find(from)) {
                json.replace(at, std::string(from).size(), to);
            }
        }
        Scene* scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        root = LayoutReader::createNodeFromText(json, "effect/test.csb");
        ASSERT_NE(root, nullptr);
        scene->addChild(root);
        star = root->getChildByName("star");
        icon = root->findByName("icon");
        timeline = LayoutReader::createTimelineFromText(json, "effect/test.csb");
        ASSERT_NE(timeline, nullptr);
        timeline->setLastFrameCallFunc([this] { ++lastFrames; });
    }
    void TearDown() override {
        timeline.reset();
        ResourceTest::TearDown();
    }

    Node* root = nullptr;
    Node* star = nullptr;
    Node* icon = nullptr;
    // A counted reference lets a test go on asking the timeline after its clip has ended or its
    // node has left the scene.
    RefPtr<ActionTimeline> timeline;
    int lastFrames = 0;
};

TEST_F(TimelineTest, AClipPlaysOnceInVirtualTimeAndCallsBackAtItsLastFrame) {
    root->runAction(timeline.get());
    ASSERT_TRUE(timeline->play("show", false));
    // Frame 0 shows at once.
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(star->isVisible());
    EXPECT_EQ(star->getOpacity(), 0);
    EXPECT_FLOAT_EQ(icon->getScaleX(), 0.5f);

    // Half way from frame 0 to 10, quadIn gives 0.5 * 0.5 = 0.25 of the change. The first
    // keyframe's single 0.5 counts for both axes, so x is 0.5 + 0.5 * 0.25 = 0.625 and y is 0.5 +
    // 1.5 * 0.25 = 0.875.
    advance(0.5);  // frame 5
    EXPECT_NEAR(star->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(icon->getScaleX(), 0.5 + 0.5 * 0.25, 1e-4);  // quadIn at half way
    EXPECT_NEAR(icon->getScaleY(), 0.5 + 1.5 * 0.25, 1e-4);
    EXPECT_TRUE(star->isVisible());
    EXPECT_EQ(star->getOpacity(), 0);  // held until frame 6
    EXPECT_EQ(lastFrames, 0);

    advance(0.1);
    EXPECT_EQ(star->getOpacity(), 255);

    // The director knows the clip's last frame, its only callback, is 0.4 s away,
    // and one jump there shows the last frame.
    EXPECT_NEAR(Director::getInstance()->timeToNextEvent(), 0.4, 1e-6);
    Director::getInstance()->stepToNextEvent(0, 1);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FLOAT_EQ(star->getPositionX(), 100);
    EXPECT_FLOAT_EQ(icon->getScaleY(), 2);
    EXPECT_FALSE(timeline->isPlaying());
    advance(2);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FLOAT_EQ(star->getPositionX(), 100);
    EXPECT_TRUE(std::isinf(Director::getInstance()->timeToNextEvent()));
}

TEST_F(TimelineTest, JumpingToTheNextEventLandsOnTheLastFrame) {
    root->runAction(timeline.get());
    timeline->play("show", false);
    // The sum must come to the clip's length however many stops the director makes on the way. The
    // limit of 5 ends the loop should the callback never come.
    double elapsed = 0;
    while (lastFrames == 0 && elapsed < 5) elapsed += Director::getInstance()->stepToNextEvent(0.001, 10);
    EXPECT_NEAR(elapsed, 1.0, 1e-6);  // keyframes at 0.4 and 0.6 s, the end at 1 s
    EXPECT_FLOAT_EQ(star->getPositionX(), 100);
}

TEST_F(TimelineTest, ALoopCallsBackEveryRoundAndChangesPicturesWhereTheKeyframesSay) {
    root->runAction(timeline.get());
    timeline->play("idle", true);
    auto* sprite = static_cast<Sprite*>(star);
    // The clip starts at frame 10, between the picture keyframes at 0 and 15, so the earlier one
    // still holds and the star shows a.png.
    Texture2D* a = TextureCache::getInstance()->getTextureForKey(file("a.png"));
    EXPECT_EQ(sprite->getTexture(), a);
    advance(0.5);  // frame 15
    Texture2D* b = TextureCache::getInstance()->getTextureForKey(file("b.png"));
    ASSERT_NE(b, nullptr);
    EXPECT_NEAR(star->getRotation(), 45, 1e-3);
    EXPECT_EQ(sprite->getTexture(), b);
    // The two files differ in size, 4 by 4 and 8 by 8, so this also shows that the sprite takes
    // its size from the new picture.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    advance(0.5);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_NEAR(star->getRotation(), 0, 1e-3);  // round again at frame 10
    EXPECT_EQ(sprite->getTexture(), a);
    // This makes 3.05 s in all, with rounds ending at 1, 2 and 3 s. The extra 0.05 s keeps the
    // third end clear of rounding.
    advance(2.05);
    EXPECT_EQ(lastFrames, 3);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, TheCallbackMayPlayTheNextClipAndDropItself) {
    // The main menu's play button: "show" once, then "idle" for ever.
    root->runAction(timeline.get());
    // The function is cleared while it is still running, so the timeline has to survive losing it
    // in the middle of the call. If it stayed set, the ends of "idle" at 2, 3 and 4 s would be
    // counted too and lastFrames would not stay at 1.
    timeline->setLastFrameCallFunc([this] {
        ++lastFrames;
        timeline->play("idle", true);
        timeline->clearLastFrameCallFunc();
    });
    timeline->play("show", false);
    // "show" uses up 1 s of the step; the other 0.25 s is 2.5 frames, counted from frame 10 where
    // "idle" starts.
    advance(1.25);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 10);
    EXPECT_NEAR(timeline->getCurrentFrame(), 12.5, 1e-3);  // the rest of the step went on into "idle"
    advance(3);
    EXPECT_EQ(lastFrames, 1);
}

TEST_F(TimelineTest, TheCallbackMayRemoveTheNode) {
    // Board effects remove themselves at their last frame.
    root->runAction(timeline.get());
    // The node running the timeline leaves the scene in the middle of a step that still has 0.5 s
    // to go. Afterwards the test looks only at its counter and the director, since root may no
    // longer exist.
    timeline->setLastFrameCallFunc([this] {
        ++lastFrames;
        root->removeFromParent();
    });
    timeline->play("show", false);
    advance(1.5);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_TRUE(std::isinf(Director::getInstance()->timeToNextEvent()));
}

TEST_F(TimelineTest, FrameRangesAndPausing) {
    root->runAction(timeline.get());
    // Starting at frame 5 puts the star at x = 50 at once, and the five frames left take the next
    // half second.
    timeline->gotoFrameAndPlay(5, 10, false);
    EXPECT_NEAR(star->getPositionX(), 50, 1e-3);
    advance(0.5);
    EXPECT_EQ(lastFrames, 1);

    timeline->gotoFrameAndPause(3);
    advance(1);
    EXPECT_NEAR(star->getPositionX(), 30, 1e-3);
    EXPECT_EQ(lastFrames, 1);
    // From frame 3 to frame 20 is 17 frames, or 1.7 s. The earlier end at frame 10 no longer
    // applies, or the rotation would not reach 90.
    timeline->resume();  // on to the end of the whole timeline
    advance(1.7);
    EXPECT_EQ(lastFrames, 2);
    EXPECT_NEAR(star->getRotation(), 90, 1e-3);

    timeline->gotoFrameAndPlay(0, true);
    EXPECT_EQ(timeline->getEndFrame(), 20);
    EXPECT_FALSE(timeline->play("vanish", false));
    EXPECT_TRUE(logged("ActionTimeline: no clip named 'vanish'"));
    // A range reaching past frame 20 is logged, and the end frame does not become 40.
    timeline->gotoFrameAndPlay(15, 40, false);
    EXPECT_TRUE(logged("frames 15 to 40 do not fit the timeline's 0 to 20"));
    EXPECT_EQ(timeline->getEndFrame(), 20);
}

TEST_F(TimelineTest, PlayingBeforeRunningShowsTheFirstFrameWhenItStarts) {
    timeline->play("show", false);
    // Moved after play, so that only the start of the action can bring the star back to frame 0's
    // position.
    star->setPosition(7, 7);
    root->runAction(timeline.get());
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    advance(1);
    EXPECT_EQ(lastFrames, 1);
}

TEST_F(TimelineTest, NothingMovesUntilPlayedAndTracksWithoutANodeAreReported) {
    star->setPosition(7, 7);
    root->runAction(timeline.get());
    advance(1);
    EXPECT_EQ(star->getPosition(), Vec2(7, 7));
    // Tracks find their nodes by path, and the reader is given no node tree, so the broken path
    // can show up only when the new timeline is run on root.
    icon->setName("renamed");
    root->runAction(LayoutReader::createTimelineFromText(kEffect, "effect/test.csb"));
    EXPECT_TRUE(logged("ActionTimeline: no node 'bg/icon' below 'root' for a track"));
}

}  // namespace
}  // namespace qv
