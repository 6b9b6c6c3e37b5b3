// Picture sets by screen density: which set a screen wants, the file names
// of the sets, the fallback to a less dense set, and that whatever set a
// picture, a sheet or a font page comes from, it measures the same in units.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <tuple>

#include "platform/io/bitmap_font.h"
#include "platform/io/file_utils.h"
#include "platform/io/picture_sets.h"
#include "platform/scene/bitmap_label.h"
#include "platform/scene/sprite.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

// Checks that the picture set chosen for a screen changes only how many pixels are read, not how
// large anything is in units. The choice of set and the file names are tested as plain functions
// of their arguments. The other tests write the same picture at several densities into a resource
// folder, tell the shared texture cache which set to use, and then load through the cache, a
// sprite sheet or a font. The set is chosen before each load, and sizes, texture regions and drawn
// corners are compared in units.
TEST(PictureSetChoice, TheLeastDenseSetThatIsNotStretchedByMoreThanATenth) {
    // A set may be stretched up to and including a tenth: 1.1 still takes set 1 and 2.2 set 2,
    // while 2.4 / 2 = 1.2 is too much and moves on to 3. Beyond the densest set the answer stays
    // 3, and zero, negative or NaN densities give 1.
    const std::pair<float, int> cases[] = {
        {0.5f, 1},  {1.0f, 1}, {1.1f, 1}, {1.2f, 2},  // 450 wide, and a window a little wider
        {1.6f, 2},                                    // 720 × 1280
        {1.71f, 2},                                   // 768 × 1024
        {2.2f, 2},  {2.4f, 3},                        // 1080 × 1920 and 1080 × 2400
        {3.2f, 3},  {9.0f, 3}, {0.0f, 1}, {-2.0f, 1}, {std::nanf(""), 1}};
    for (auto [pixelsPerUnit, set] : cases) EXPECT_EQ(pictureSetFor(pixelsPerUnit), set) << pixelsPerUnit;
}

TEST(PictureSetChoice, SetNamesGoBeforeTheExtension) {
    // Set 1 is the plain file and gets no suffix.
    EXPECT_EQ(pictureSetName("images/play_bg.jpg", 1), "images/play_bg.jpg");
    EXPECT_EQ(pictureSetName("images/play_bg.jpg", 3), "images/play_bg@3x.jpg");
    EXPECT_EQ(pictureSetName("map/elements/tile.png", 2), "map/elements/tile@2x.png");
    // A dot in a folder name does not start an extension, so the suffix goes at the very end.
    EXPECT_EQ(pictureSetName("odd.dir/picture", 2), "odd.dir/picture@2x");
    // A file name that begins with its only dot counts as having no extension either.
    EXPECT_EQ(pictureSetName("a/.png", 2), "a/.png@2x");
}

class PictureSetTest : public test::ResourceTest {
protected:
    // With the data folder as root and "res" as search path, a bare name such as "a.png" is found
    // where writePicture puts it.
    void SetUp() override {
        ResourceTest::SetUp();
        std::filesystem::create_directories(dataDir() + "res");
        FileUtils::getInstance()->setResourceRoot(dataDir());
        FileUtils::getInstance()->setSearchPaths({"res"});
    }
    // A content picture `units` big in set `set`, of one colour.
    void writePicture(const std::string& name, int set, Size units, Color4B colour) {
        // Pixels are units times the set: Size(4, 2) in set 2 becomes an 8 × 4 file named with
        // @2x. Units are cut to whole numbers before the multiplication, so pass whole ones.
        test::writeSolidPng(dataDir() + "res/" + pictureSetName(name, set),
                            static_cast<int>(units.width) * set, static_cast<int>(units.height) * set,
                            colour);
    }
};

TEST_F(PictureSetTest, PicturesComeFromTheWantedSetOrTheDensestOneBelowIt) {
    writePicture("a.png", 1, Size(4, 2), {1, 0, 0, 255});
    writePicture("a.png", 2, Size(4, 2), {2, 0, 0, 255});
    writePicture("only1x.png", 1, Size(5, 5), {3, 0, 0, 255});
    TextureCache* cache = TextureCache::getInstance();
    struct Case {
        int set;
        std::string name;
        int pixelsWide;
        float pixelsPerUnit;
        Size units;
    };
    // In each row pixelsWide / pixelsPerUnit gives the width in units, as in 8 / 2 = 4. The
    // density is that of the file really read, not of the set asked for. The last row reads the
    // plain file although its @2x neighbour exists.
    const Case cases[] = {{1, "a.png", 4, 1, Size(4, 2)},
                          {2, "a.png", 8, 2, Size(4, 2)},
                          {3, "a.png", 8, 2, Size(4, 2)},  // no @3x: the @2x one
                          {3, "only1x.png", 5, 1, Size(5, 5)},
                          {2, dataDir() + "res/a.png", 4, 1, Size(4, 2)}};  // absolute: as it stands
    for (const Case& c : cases) {
        cache->setPictureSet(c.set);
        Texture2D* texture = cache->addImage(c.name);
        ASSERT_NE(texture, nullptr) << c.name << " in set " << c.set;
        EXPECT_EQ(texture->getPixelsWide(), c.pixelsWide) << c.name << " in set " << c.set;
        EXPECT_EQ(texture->getPixelsPerUnit(), c.pixelsPerUnit) << c.name << " in set " << c.set;
        EXPECT_EQ(texture->getContentSize(), c.units) << c.name << " in set " << c.set;
        // The cache is asked with the name the caller used, without any set suffix.
        EXPECT_EQ(cache->getTextureForKey(c.name), texture);
        RefPtr<Sprite> sprite = Sprite::create(c.name);
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->getContentSize(), c.units);
    }
    // Looked at before the missing picture below: falling back to a less dense set is normal and
    // must not be logged.
    EXPECT_TRUE(logLines().empty()) << logLines().front();
    cache->setPictureSet(2);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    // The message gives the name as asked for, not the name of a set's file.
    EXPECT_TRUE(logged("TextureCache: picture 'missing.png' not found"));
}

// A 4 × 2 unit sheet with a 2 × 2 frame at (2, 0); in the @2x set the frame's
// pixels are green, elsewhere red, so a draw shows which set was read.
TEST_F(PictureSetTest, ASheetServesEverySetWithPlacesInUnits) {
    writePicture("sheet.png", 1, Size(4, 2), {255, 0, 0, 255});
    std::vector<uint8_t> dense = test::solidPixels(8 * 4, {255, 0, 0, 255});
    for (int y = 0; y < 4; ++y) {
        // The frame at (2, 0), 2 × 2 units, covers columns 4 to 7 and all four rows at two pixels
        // a unit. The + 1 picks the green byte, so these red pixels turn yellow: for x = 4, y = 1
        // that is byte (8 + 4) × 4 + 1 = 49.
        for (int x = 4; x < 8; ++x) dense[(static_cast<std::size_t>(y) * 8 + x) * 4 + 1] = 255;
    }
    test::writePng(dataDir() + "res/sheet@2x.png", 8, 4, dense);
    test::writeText(dataDir() + "res/sheet.plist", R"(<plist><dict>
<key>frames</key><dict><key>right.png</key><dict><key>frame</key><string>{{2,0},{2,2}}</string>
  <key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key><string>{2,2}</string></dict>
</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)");
    // There is one plist for all sets, so its numbers have to be taken as units whichever picture
    // is loaded.
    TextureCache::getInstance()->setPictureSet(2);
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("right.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    // The region is a fraction of the sheet, 2 / 4 = 0.5 across, and so does not depend on
    // density.
    EXPECT_EQ(sprite->getSpriteFrame()->textureRegion(), Rect(0.5f, 0, 0.5f, 1));
    auto quads = test::drawnQuads(sprite);
    ASSERT_EQ(quads.size(), 1u);
    for (std::size_t corner = 0; corner < 4; ++corner) {
        // Yellow exists only in the @2x file; red here would mean the plain sheet was read or the
        // frame was misplaced.
        EXPECT_EQ(test::texelAtCorner(quads[0], corner), (Color4B{255, 255, 0, 255})) << corner;
    }
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

TEST_F(PictureSetTest, AFontPageFromADenserSetLaysOutTheSame) {
    test::writeText(dataDir() + "res/digits.fnt",
                    "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\n"
                    "page id=0 file=\"digits.png\"\n"
                    "char id=49 x=4 y=0 width=4 height=6 xoffset=1 yoffset=1 xadvance=6 page=0\n");
    writePicture("digits.png", 1, Size(16, 8), {255, 255, 255, 255});
    writePicture("digits.png", 3, Size(16, 8), {255, 255, 255, 255});
    std::vector<std::vector<test::DrawnQuad>> layouts;
    for (int set : {1, 3}) {
        // Clearing the caches makes the second round read the font and its page again, now from
        // set 3.
        clearCaches();
        TextureCache::getInstance()->setPictureSet(set);
        BitmapLabel* label = BitmapLabel::createWithBMFont("digits.fnt", "11");
        ASSERT_NE(label, nullptr);
        // Two characters that advance by 6 each give 12, and the height is the line height of 10.
        EXPECT_EQ(label->getContentSize(), Size(12, 10)) << set;
        layouts.push_back(test::drawnQuads(label));
        ASSERT_EQ(layouts.back().size(), 2u);
        // Read within its own round, before the caches are cleared again; after the loop only the
        // vertices are used.
        EXPECT_EQ(layouts.back()[0].texture->getPixelsPerUnit(), static_cast<float>(set));
    }
    for (std::size_t q = 0; q < 2; ++q) {
        for (std::size_t v = 0; v < 4; ++v) {
            const Vertex &a = layouts[0][q].vertices[v], &b = layouts[1][q].vertices[v];
            // Compared exactly, with no tolerance: positions and texture coordinates must come
            // from the same numbers in units, whatever the page's density.
            EXPECT_EQ(std::tie(a.x, a.y, a.u, a.v), std::tie(b.x, b.y, b.u, b.v)) << q << " " << v;
        }
    }
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

}  // namespace
}  // namespace qv
