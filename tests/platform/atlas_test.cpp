// Sprite-sheet atlases: both plist formats, rotated and trimmed frames
// drawn upright and in place, bad sheets, and purging.
#include <gtest/gtest.h>

#include "platform/render/scene_renderer.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

// Each corner has its own colour, so a turn or a flip gives a different order of corners; grey
// fills the rest and shows up when a wrong place is sampled.
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kWhite{255, 255, 255, 255}, kGrey{90, 90, 90, 255};

// An 8 × 4 sheet. A 3 × 2 picture with red, green, blue and white corners
// (top-left, top-right, bottom-left, bottom-right) is stored upright at
// (0, 0) and again turned a quarter clockwise at (4, 0), where it covers
// 2 × 3 pixels; a 2 × 2 trimmed picture sits at (6, 0).
std::vector<uint8_t> sheetPixels() {
    std::vector<uint8_t> px = test::solidPixels(8 * 4, kGrey);
    auto put = [&](int x, int y, Color4B c) {
        // Rows are 8 pixels wide with 4 bytes a pixel: (5, 2) starts at byte (2 * 8 + 5) * 4 = 84.
        std::size_t i = (static_cast<std::size_t>(y) * 8 + x) * 4;
        px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    };
    put(0, 0, kRed), put(2, 0, kGreen), put(0, 1, kBlue), put(2, 1, kWhite);
    // The quarter turn takes the top-left red to the top right of the 2 × 3 block, at (5, 0), the
    // green to (5, 2), the blue to (4, 0) and the white to (4, 2). Both copies must look the same
    // once drawn.
    put(5, 0, kRed), put(5, 2, kGreen), put(4, 0, kBlue), put(4, 2, kWhite);
    return px;
}

// A rotated frame keeps its upright size here: rot.png says 3 × 2 though it covers 2 × 3 in the
// sheet. outside.png runs to column 9 of an 8-wide sheet, and the size in garbled.png has one
// number; both stand beside good frames to show that those survive.
const char* kFormat2 = R"(<plist><dict>
<key>frames</key><dict>
  <key>up.png</key><dict><key>frame</key><string>{{0,0},{3,2}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceColorRect</key><string>{{0,0},{3,2}}</string><key>sourceSize</key><string>{3,2}</string></dict>
  <key>rot.png</key><dict><key>frame</key><string>{{4,0},{3,2}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><true/><key>sourceSize</key><string>{3,2}</string></dict>
  <key>trim.png</key><dict><key>frame</key><string>{{6, 0}, {2, 2}}</string><key>offset</key><string>{1,-1}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{6,6}</string></dict>
  <key>outside.png</key><dict><key>frame</key><string>{{6,0},{3,2}}</string></dict>
  <key>garbled.png</key><dict><key>frame</key><string>{{0,0},{3}}</string></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

// The same turned region under the key names of format 3. The metadata names no picture, and an
// alias gives the frame a second name.
const char* kFormat3 = R"(<plist><dict>
<key>frames</key><dict>
  <key>rot3.png</key><dict><key>textureRect</key><string>{{4,0},{3,2}}</string><key>textureRotated</key><true/>
    <key>spriteOffset</key><string>{0,0}</string><key>spriteSize</key><string>{3,2}</string>
    <key>spriteSourceSize</key><string>{3,2}</string><key>aliases</key><array><string>alias.png</string></array></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer></dict>
</dict></plist>)";

class AtlasTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        test::writePng(file("sheet.png"), 8, 4, sheetPixels());
        test::writeText(file("sheet.plist"), kFormat2);
        test::writeText(file("other.plist"), kFormat3);
        test::writePng(file("other.png"), 8, 4,
                       sheetPixels());  // format 3 without a name: the list's own name
    }

    // Draws one sprite alone and returns the quad it drew.
    test::DrawnQuad drawn(Sprite* sprite) {
        RefPtr<Scene> scene = Scene::create();
        scene->addChild(sprite);
        test::RecordingBackend backend;
        renderScene(scene.get(), backend, Size(450, 800));
        sprite->removeFromParent();
        // The ASSERT macros of gtest return without a value, so they do not fit a function that
        // returns one. A wrong count is recorded as a failure, and an empty list gives a default
        // quad instead of being indexed.
        EXPECT_EQ(backend.quads.size(), 1u);
        return backend.quads.empty() ? test::DrawnQuad{} : backend.quads[0];
    }

    // The colours at the quad's top-left, top-right, bottom-left and bottom-right on screen.
    std::vector<Color4B> screenCorners(const test::DrawnQuad& q) {
        // The first flag picks the top, the second the right; the results come in the same order
        // as the corner lists in the test.
        return {test::texelAtCorner(q, test::cornerVertex(q, true, false)),
                test::texelAtCorner(q, test::cornerVertex(q, true, true)),
                test::texelAtCorner(q, test::cornerVertex(q, false, false)),
                test::texelAtCorner(q, test::cornerVertex(q, false, true))};
    }

    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
};

TEST_F(AtlasTest, ReadsFormatTwoFrames) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile(file("sheet.plist")));
    SpriteFrame* rot = frames->getSpriteFrameByName("rot.png");
    ASSERT_NE(rot, nullptr);
    EXPECT_TRUE(rot->isRotated());
    // The size stays that of the upright picture; the turn is told by the flag.
    EXPECT_EQ(rot->getRect(), Rect(4, 0, 3, 2));
    EXPECT_EQ(rot->getOriginalSize(), Size(3, 2));
    EXPECT_EQ(rot->getTexture(), TextureCache::getInstance()->getTextureForKey(file("sheet.png")));
    SpriteFrame* trim = frames->getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getOffset(), Vec2(1, -1));
    EXPECT_EQ(trim->getOriginalSize(), Size(6, 6));

    // Bad frames are skipped one by one, each with its reason.
    EXPECT_FALSE(frames->hasSpriteFrame("outside.png"));
    EXPECT_TRUE(logged("frame 'outside.png': the frame lies outside its 8x4 picture"));
    EXPECT_FALSE(frames->hasSpriteFrame("garbled.png"));
    EXPECT_TRUE(logged("frame 'garbled.png': no valid \"frame\""));
    // Five entries less the two bad ones; the load as a whole still counted as a success.
    EXPECT_EQ(frames->size(), 3u);
}

TEST_F(AtlasTest, UprightRotatedAndFlippedFramesShowThePictureTheRightWayUp) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile(file("sheet.plist")));
    ASSERT_TRUE(frames->addSpriteFramesWithFile(file("other.plist")));
    // In the order of screenCorners: top-left, top-right, bottom-left, bottom-right. A flip in x
    // swaps the colours within each pair, a flip in y swaps the two pairs.
    const std::vector<Color4B> upright = {kRed, kGreen, kBlue, kWhite};
    const struct {
        const char* frame;
        bool flipX, flipY;
        std::vector<Color4B> corners;
    } cases[] = {
        {"up.png", false, false, upright},
        {"rot.png", false, false, upright},
        {"rot3.png", false, false, upright},
        {"up.png", true, false, {kGreen, kRed, kWhite, kBlue}},
        {"rot.png", true, false, {kGreen, kRed, kWhite, kBlue}},
        {"up.png", false, true, {kBlue, kWhite, kRed, kGreen}},
        {"rot.png", false, true, {kBlue, kWhite, kRed, kGreen}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + (c.flipX ? " flipped x" : "") + (c.flipY ? " flipped y" : ""));
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        // For a turned frame the screen's horizontal runs along the sheet's vertical, from red at
        // (5, 0) to green at (5, 2), so a flip in x must swap sheet rows there. Swapping sheet
        // columns would turn the picture upside down instead.
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setPosition(100, 50);
        test::DrawnQuad q = drawn(sprite);
        // Stops the test before the lookups below index a quad that lacks its four vertices.
        ASSERT_EQ(q.vertices.size(), 4u);
        EXPECT_EQ(screenCorners(q), c.corners);
        // Upright on screen: 3 wide and 2 high around the sprite's centre.
        Vertex bottomLeft = q.vertices[test::cornerVertex(q, false, false)];
        Vertex topRight = q.vertices[test::cornerVertex(q, true, true)];
        EXPECT_FLOAT_EQ(bottomLeft.x, 98.5f);
        EXPECT_FLOAT_EQ(bottomLeft.y, 49);
        EXPECT_FLOAT_EQ(topRight.x, 101.5f);
        EXPECT_FLOAT_EQ(topRight.y, 51);
    }
}

TEST_F(AtlasTest, ATrimmedFrameSitsWhereItWasInTheOriginalPicture) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile(file("sheet.plist")));
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_NE(sprite, nullptr);
    // The node has the untrimmed size, so layout and anchor behave as if nothing had been cut off.
    EXPECT_EQ(sprite->getContentSize(), Size(6, 6));
    sprite->setPosition(100, 100);  // the 6 × 6 original spans 97..103
    test::DrawnQuad q = drawn(sprite);
    // Its 2 × 2 region is centred 1 right of and 1 below the original's centre.
    Vertex bottomLeft = q.vertices[test::cornerVertex(q, false, false)];
    Vertex topRight = q.vertices[test::cornerVertex(q, true, true)];
    // The offset (1, -1) puts the region's centre at (101, 99), since y grows upwards; one unit to
    // each side gives 100 to 102 across and 98 to 100 in height.
    EXPECT_FLOAT_EQ(bottomLeft.x, 100);
    EXPECT_FLOAT_EQ(bottomLeft.y, 98);
    EXPECT_FLOAT_EQ(topRight.x, 102);
    EXPECT_FLOAT_EQ(topRight.y, 100);
}

TEST_F(AtlasTest, FormatThreeReadsAliasesAndTheListsOwnPictureName) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile(file("other.plist")));
    SpriteFrame* frame = frames->getSpriteFrameByName("rot3.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isRotated());
    // An alias leads to the same frame object, not to a copy.
    EXPECT_EQ(frames->getSpriteFrameByName("alias.png"), frame);
    EXPECT_EQ(frame->getTexture(), TextureCache::getInstance()->getTextureForKey(file("other.png")));
}

TEST_F(AtlasTest, SheetsThatCannotBeReadAddNothing) {
    // The frames dictionary here is empty but present, so the missing picture is what the sheet
    // fails on. Of the other cases, absent.plist is never written at all.
    test::writeText(
        file("nopic.plist"),
        "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key><integer>2</integer>"
        "<key>textureFileName</key><string>gone.png</string></dict></dict></plist>");
    test::writeText(file("old.plist"),
                    "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</key>"
                    "<integer>0</integer></dict></dict></plist>");
    test::writeText(file("noframes.plist"), "<plist><dict><key>metadata</key><dict/></dict></plist>");
    test::writeText(file("broken.plist"), "<plist><dict>");
    const struct {
        const char* sheet;
        const char* problem;
    } cases[] = {
        {"nopic.plist", "its picture '"},
        {"old.plist", "sheet format 0 is not supported"},
        {"noframes.plist", "no \"frames\" dictionary"},
        {"broken.plist", "not valid XML"},
        {"absent.plist", "file not found"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        EXPECT_FALSE(frames->addSpriteFramesWithFile(file(c.sheet)));
        EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded(file(c.sheet)));
        EXPECT_TRUE(logged(c.problem));
    }
    // The count covers the whole cache, so this holds only if the test started with an empty one
    // and no refused sheet left a frame behind.
    EXPECT_EQ(frames->size(), 0u);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("up.png"), nullptr);
    EXPECT_TRUE(logged("SpriteFrameCache: no frame named 'up.png'"));
}

TEST_F(AtlasTest, PurgingDropsFramesAndPicturesNothingUses) {
    ASSERT_TRUE(frames->addSpriteFramesWithFile(file("sheet.plist")));
    ASSERT_TRUE(frames->addSpriteFramesWithFile(file("other.plist")));
    // The sprite shows up.png and so keeps that one frame, and with it sheet.png, in use during
    // the purge.
    RefPtr<Sprite> kept = Sprite::createWithSpriteFrameName("up.png");
    Director::getInstance()->step(0);
    // Frames go first because they refer to their pictures: other.png can count as unused once
    // rot3.png has been dropped.
    frames->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_TRUE(frames->hasSpriteFrame("up.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("rot.png"));
    EXPECT_FALSE(frames->hasSpriteFrame("rot3.png"));  // aliased frames go too
    EXPECT_FALSE(frames->hasSpriteFrame("alias.png"));
    EXPECT_NE(TextureCache::getInstance()->getTextureForKey(file("sheet.png")), nullptr);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(file("other.png")), nullptr);
    // A partly purged sheet is read again in full when asked for.
    ASSERT_TRUE(frames->addSpriteFramesWithFile(file("sheet.plist")));
    // rot.png was purged while up.png stayed, so finding it again shows that the sheet was read
    // anew and not taken as already loaded.
    EXPECT_TRUE(frames->hasSpriteFrame("rot.png"));
    // The picture was still cached, so the sprite and the newly read frames share one texture.
    EXPECT_EQ(frames->getSpriteFrameByName("up.png")->getTexture(), kept->getTexture());
}

}  // namespace
}  // namespace qv
