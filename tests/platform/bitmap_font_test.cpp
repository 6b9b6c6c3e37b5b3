// Bitmap fonts: reading .fnt files and laying out labels with them.
#include <gtest/gtest.h>

#include "platform/io/bitmap_font.h"
#include "platform/render/scene_renderer.h"
#include "platform/scene/bitmap_label.h"
#include "platform/scene/scene.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

// One 16 × 8 page; "1" and "2" with a kerning pair that pulls them 2 closer.
const char* kFont =
    R"(info face="Test" size=10 bold=0 italic=0 charset="" unicode=1 padding=0,0,0,0 spacing=1,1
common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1 packed=0
page id=0 file="digits.png"
chars count=3
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=3 page=0 chnl=15
char id=49 x=0 y=0 width=4 height=6 xoffset=1 yoffset=1 xadvance=6 page=0 chnl=15
char id=50 x=4 y=0 width=5 height=6 xoffset=0 yoffset=2 xadvance=7 page=0 chnl=15
kernings count=1
kerning first=49 second=50 amount=-2
)";

class BitmapFontTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // The page has the 16 × 8 size that the font declares, and both digit boxes lie inside it.
        test::writeSolidPng(file("digits.png"), 16, 8, {255, 255, 255, 255});
        test::writeText(file("digits.fnt"), kFont);
    }
    std::vector<test::DrawnQuad> drawn(Node* node) { return test::drawnQuads(node); }
    // Gives the smallest box round the quad's vertices, whatever their order; its x and y are the
    // lower-left corner, as y grows upwards. The start values lie far outside the coordinates used
    // here, so the first vertex replaces them.
    static Rect bounds(const test::DrawnQuad& q) {
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const Vertex& v : q.vertices) {
            minX = std::min(minX, v.x), minY = std::min(minY, v.y);
            maxX = std::max(maxX, v.x), maxY = std::max(maxY, v.y);
        }
        return Rect(minX, minY, maxX - minX, maxY - minY);
    }
};

TEST_F(BitmapFontTest, ReadsTheFontFile) {
    BitmapFont* font = BitmapFont::load(file("digits.fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(BitmapFont::load(file("digits.fnt")), font);  // cached
    EXPECT_EQ(font->getLineHeight(), 10);
    EXPECT_EQ(font->getBase(), 8);
    const BitmapGlyph* two = font->glyph(U'2');
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->rect, Rect(4, 0, 5, 6));
    EXPECT_EQ(two->yOffset, 2);
    EXPECT_EQ(two->xAdvance, 7);
    EXPECT_EQ(font->glyph(U'x'), nullptr);
    // Kerning belongs to an ordered pair: the file lists 1 before 2, so the reverse gives 0.
    EXPECT_EQ(font->kerning(U'1', U'2'), -2);
    EXPECT_EQ(font->kerning(U'2', U'1'), 0);
    EXPECT_EQ(font->page(0), TextureCache::getInstance()->getTextureForKey(file("digits.png")));
}

TEST_F(BitmapFontTest, LaysOutGlyphsWithOffsetsAndKerning) {
    BitmapLabel* label = BitmapLabel::createWithBMFont(file("digits.fnt"), "12");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), Size(11, 10));  // 6 - 2 + 7 wide, one line high
    label->setPosition(100, 100);                      // centred: the block spans 94.5..105.5, 95..105
    // The expected boxes follow from the block's top left at (94.5, 105). The "1" starts at 94.5 +
    // 1 and hangs from 104 down to 98; the "2" starts at 94.5 + 6 - 2 = 98.5 and hangs from 103
    // down to 97.
    auto quads = drawn(label);
    ASSERT_EQ(quads.size(), 2u);
    // "1": 1 right of the pen, its top 1 below the line's top.
    EXPECT_EQ(bounds(quads[0]), Rect(95.5f, 98, 4, 6));
    // "2": the pen at 6 - 2, its top 2 below the line's top.
    EXPECT_EQ(bounds(quads[1]), Rect(98.5f, 97, 5, 6));
    // It shows its own place on the page.
    float minU = 1, maxU = 0;
    for (const Vertex& v : quads[1].vertices) minU = std::min(minU, v.u), maxU = std::max(maxU, v.u);
    // The glyph covers columns 4 to 9 of the 16-pixel page, hence 4/16 and 9/16.
    EXPECT_FLOAT_EQ(minU, 4.0f / 16);
    EXPECT_FLOAT_EQ(maxU, 9.0f / 16);
}

TEST_F(BitmapFontTest, AlignsLinesWithinTheWidestOne) {
    // The lines are 6 and 11 wide, which leaves 5 spare. Shifted by 0, 2.5 or 5, plus the glyph's
    // own offset of 1, the first "1" starts at 1, 3.5 or 6.
    const struct {
        TextAlignment alignment;
        float firstLineX;  // where the "1" of the short first line starts, in node space
    } cases[] = {{TextAlignment::Left, 1}, {TextAlignment::Center, 3.5f}, {TextAlignment::Right, 6}};
    for (const auto& c : cases) {
        BitmapLabel* label = BitmapLabel::createWithBMFont(file("digits.fnt"), "1\n12", c.alignment);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getContentSize(), Size(11, 20));
        // With the anchor at the lower left and no position set, the drawn places can be compared
        // in node space. The first line's top is at 20, so its glyph spans 13 to 19; the second
        // line's "1" spans 3 to 9.
        label->setAnchorPoint(Vec2(0, 0));
        auto quads = drawn(label);
        ASSERT_EQ(quads.size(), 3u);
        EXPECT_EQ(bounds(quads[0]), Rect(c.firstLineX, 13, 4, 6));
        EXPECT_EQ(bounds(quads[1]), Rect(1, 3, 4, 6));  // the widest line is never shifted
    }
}

TEST_F(BitmapFontTest, ChangingTheTextRelaysAndSkipsMissingCharacters) {
    BitmapLabel* label = BitmapLabel::createWithBMFont(file("digits.fnt"), "1");
    ASSERT_NE(label, nullptr);
    // The x has no glyph and takes no width; the space has an advance but an empty box, so two
    // quads are drawn.
    label->setString("1x 2");
    EXPECT_EQ(label->getString(), "1x 2");
    EXPECT_TRUE(logged("has no glyph for U+0078"));
    EXPECT_EQ(label->getContentSize(), Size(16, 10));  // 6 + 3 + 7: the space kept, no kerning across it
    EXPECT_EQ(drawn(label).size(), 2u);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
}

TEST_F(BitmapFontTest, BrokenFontsGiveNullAndOneLogLine) {
    const std::string common = "common lineHeight=10 base=8 pages=1\n";
    const std::string page = "page id=0 file=\"digits.png\"\n";
    const struct {
        const char* label;
        std::string text;
        const char* problem;
    } cases[] = {
        {"no common", "info face=x\n" + page, "a page comes before the \"common\" line"},
        {"empty", "", "no \"common\" line"},
        {"no line height", "common base=8 pages=1\n", "line 1: \"lineHeight\" is missing"},
        {"zero line height", "common lineHeight=0 pages=1\n", "\"lineHeight\" must be above 0"},
        {"no pages", "common lineHeight=10 pages=0\n", "\"pages\" must be 1 to 16"},
        {"page out of range", common + "page id=1 file=\"a.png\"\n", "line 2: page id 1 is not below"},
        {"page not described", "common lineHeight=10 pages=2\n" + page, "page 1 is not described"},
        {"char on missing page", common + page + "char id=49 x=0 y=0 width=1 height=1 xadvance=1 page=3\n",
         "line 3: char 49 is on a page that does not exist"},
        {"bad number", common + page + "char id=49 x=a y=0 width=1 height=1 xadvance=1\n",
         "\"x\" is not a whole number"},
        {"negative size", common + page + "char id=49 x=0 y=0 width=-1 height=1 xadvance=1\n", "negative"},
        {"missing page picture", common + "page id=0 file=\"gone.png\"\n", "page picture 'gone.png'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Fonts are cached and the cases rewrite the same file, so without this an earlier result
        // could stand in for the new text.
        BitmapFont::removeAllFonts();
        test::writeText(file("bad.fnt"), c.text);
        std::size_t before = logLines().size();
        EXPECT_EQ(BitmapLabel::createWithBMFont(file("bad.fnt"), "1"), nullptr);
        // Calling back() on an empty list is undefined, so the test stops here if nothing was
        // logged. The last line must carry both the file and the reason.
        ASSERT_GE(logLines().size(), before + 1);
        EXPECT_NE(logLines().back().find("BitmapFont: " + file("bad.fnt") + ": "), std::string::npos);
        EXPECT_NE(logLines().back().find(c.problem), std::string::npos) << logLines().back();
    }
    EXPECT_EQ(BitmapFont::load("number/none.fnt"), nullptr);
    EXPECT_TRUE(logged("BitmapFont: number/none.fnt: file not found"));
}

TEST_F(BitmapFontTest, GlyphsOutsideTheirPageAreLeftOut) {
    // Columns 14 to 19 pass the page's width of 16. This glyph is dropped and counted, while the
    // font still loads with the others. The line comes after the kernings and beyond the declared
    // count of 3, and is read all the same.
    test::writeText(file("wide.fnt"),
                    std::string(kFont) + "char id=51 x=14 y=0 width=5 height=6 xadvance=7 page=0\n");
    BitmapFont* font = BitmapFont::load(file("wide.fnt"));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->glyph(U'3'), nullptr);
    EXPECT_NE(font->glyph(U'2'), nullptr);
    EXPECT_TRUE(logged("1 glyphs lie outside their page"));
}

TEST_F(BitmapFontTest, ALabelWithoutAFontKeepsItsTextAndDrawsNothing) {
    BitmapLabel* label = BitmapLabel::create();
    label->setString("12");
    EXPECT_FALSE(label->setBMFontFilePath("number/none.fnt"));
    EXPECT_TRUE(drawn(label).empty());
    // The text set earlier is kept, so a font that arrives later lays it out without another
    // setString.
    EXPECT_TRUE(label->setBMFontFilePath(file("digits.fnt")));
    EXPECT_EQ(drawn(label).size(), 2u);
}

}  // namespace
}  // namespace qv
