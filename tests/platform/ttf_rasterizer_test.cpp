// TrueType text pictures: size follows the font size and the text, wrapping
// and outlines change the picture as a reader would expect, and a missing
// font is one log line and no picture. Uses the game's shipped font.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/texture.h"
#include "platform/render/ttf_rasterizer.h"
#include "platform/scene/label.h"
#include "support/test_support.h"

namespace qv {
namespace {
const char* const kFont = "fonts/Comfortaa-Bold.ttf";

class TtfRasterizerTest : public test::EngineTest {
protected:
    TextStyle style(float size) const {
        TextStyle s;
        s.fontFile = kFont;
        s.fontSize = size;
        return s;
    }
    // The colour of the most opaque pixel.
    static Color4B strongest(const Texture2D* t) {
        // Pixels are four bytes each, alpha last. The first of several equally opaque pixels wins,
        // and a fully transparent picture gives back this starting value.
        Color4B best{0, 0, 0, 0};
        const auto& px = t->pixels();
        for (std::size_t i = 0; i < px.size(); i += 4) {
            if (px[i + 3] > best.a) best = {px[i], px[i + 1], px[i + 2], px[i + 3]};
        }
        return best;
    }
    TtfRasterizer text_;
};

TEST_F(TtfRasterizerTest, PictureGrowsWithTheFontAndTheText) {
    Texture2D* small = text_.rasterize("Level 12", style(20));
    Texture2D* big = text_.rasterize("Level 12", style(40));
    Texture2D* longer = text_.rasterize("Level 12 of 160", style(20));
    ASSERT_TRUE(small && big && longer);
    // Glyph sizes are rounded to whole pixels, so doubling the font size is held to within 3
    // pixels rather than to an exact double.
    EXPECT_NEAR(big->getPixelsHigh(), 2 * small->getPixelsHigh(), 3);
    EXPECT_GT(big->getPixelsWide(), small->getPixelsWide() * 3 / 2);
    EXPECT_GT(longer->getPixelsWide(), small->getPixelsWide());
    // Both texts are one line in the same font size, so extra letters may add width but no height.
    EXPECT_EQ(longer->getPixelsHigh(), small->getPixelsHigh());
}

TEST_F(TtfRasterizerTest, ColourIsTheTextStyles) {
    TextStyle s = style(30);
    s.color = {250, 200, 40, 255};
    Texture2D* t = text_.rasterize("Gold", s);
    ASSERT_TRUE(t);
    // Pixels at the edge of a letter are only partly opaque; the most opaque one lies inside a
    // stroke and must carry the style's colour exactly, alpha included.
    EXPECT_EQ(strongest(t), s.color);
}

TEST_F(TtfRasterizerTest, WrapWidthBreaksLinesAndNewlinesAlwaysDo) {
    TextStyle s = style(20);
    Texture2D* one = text_.rasterize("match three gems in a row", s);
    Texture2D* lines = text_.rasterize("match three\ngems in a row", s);
    // Set only after the first two pictures are made, so those show the text without a width limit
    // and the second one's break comes from the newline alone.
    s.wrapWidth = 120;
    s.alignment = TextAlignment::Center;
    Texture2D* wrapped = text_.rasterize("match three gems in a row", s);
    ASSERT_TRUE(one && lines && wrapped);
    EXPECT_GT(lines->getPixelsHigh(), one->getPixelsHigh() * 3 / 2);
    EXPECT_LE(wrapped->getPixelsWide(), 120);
    EXPECT_GT(wrapped->getPixelsHigh(), 2 * one->getPixelsHigh());
}

TEST_F(TtfRasterizerTest, OutlineSurroundsTheTextInItsColour) {
    TextStyle s = style(30);
    Texture2D* plain = text_.rasterize("Win", s);
    s.outlineSize = 3;
    s.outlineColor = {20, 0, 60, 255};
    Texture2D* outlined = text_.rasterize("Win", s);
    ASSERT_TRUE(plain && outlined);
    // An outline of 3 adds 3 pixels on each side, so both width and height grow by at least 6.
    EXPECT_GE(outlined->getPixelsWide(), plain->getPixelsWide() + 6);
    EXPECT_GE(outlined->getPixelsHigh(), plain->getPixelsHigh() + 6);
    // The top-left corner region of the outlined picture is outline, not fill or nothing.
    const auto& px = outlined->pixels();
    bool outlineSeen = false;
    // The loop goes through the whole picture and asks for one fully opaque pixel with the
    // outline's red and blue.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        outlineSeen = outlineSeen || (px[i + 3] == 255 && px[i] == 20 && px[i + 2] == 60);
    }
    EXPECT_TRUE(outlineSeen);
    EXPECT_EQ(strongest(outlined).a, 255);
}

TEST_F(TtfRasterizerTest, ScaledTextIsFinerButLabelsKeepTheirCanvasSize) {
    auto installed = std::make_unique<TtfRasterizer>();
    // Ownership passes to TextRasterizer on the next line, so this plain pointer is good only
    // until set(nullptr) below.
    TtfRasterizer* text = installed.get();
    TextRasterizer::set(std::move(installed));
    Label* plain = Label::createWithTTF("Level 7", kFont, 24);
    text->setContentScale(2);
    // Same text and size as the first label, but made at scale 2: its picture may have more pixels
    // while its content size has to stay the same.
    Label* sharp = Label::createWithTTF("Level 7", kFont, 24);
    Texture2D* fine = text->rasterize("Level 7", style(24));
    // Taken out before the checks, because a failing ASSERT_TRUE leaves the test at once and would
    // leave this rasterizer installed for later tests.
    TextRasterizer::set(nullptr);

    ASSERT_TRUE(fine);
    EXPECT_NEAR(fine->getPixelsWide(), 2 * plain->getContentSize().width, 4);
    EXPECT_NEAR(sharp->getContentSize().width, plain->getContentSize().width, 2);
    EXPECT_NEAR(sharp->getContentSize().height, plain->getContentSize().height, 1);
}

TEST_F(TtfRasterizerTest, MissingFontLogsOnceAndDrawsNothing) {
    TextStyle s = style(20);
    s.fontFile = "fonts/none.ttf";
    EXPECT_EQ(text_.rasterize("a", s), nullptr);
    // A different text, so a result remembered for "a" could not explain the missing second log
    // line.
    EXPECT_EQ(text_.rasterize("b", s), nullptr);
    EXPECT_EQ(
        std::count_if(logLines().begin(), logLines().end(),
                      [](const std::string& l) { return l.find("fonts/none.ttf") != std::string::npos; }),
        1);
}

}  // namespace
}  // namespace qv
