// The engine's readers against the content the game ships: the element
// atlas, the number fonts and the particle files read without a complaint.
#include <gtest/gtest.h>

#include "platform/io/bitmap_font.h"
#include "platform/io/plist.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

using ShippedContentTest = test::ResourceTest;

// Checks the frame count against a lower bound, so pictures can be added to the atlas without
// touching this test. Any line logged while reading fails it, even when the frames asked for are
// all found.
TEST_F(ShippedContentTest, TheElementAtlasReadsWhole) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("map/elements/elements_re.plist"));
    EXPECT_GE(frames->size(), 40u);
    // Pieces are one 64-unit cell each.
    for (const char* name :
         {"play_red.png", "star.png", "game_cell_state_lock.png", "game_cell_type_yanshi5.png"}) {
        SpriteFrame* frame = frames->getSpriteFrameByName(name);
        ASSERT_NE(frame, nullptr) << name;
        // The original size is the picture's full cell, so a frame packed without its transparent
        // border still has to report 64 × 64.
        EXPECT_EQ(frame->getOriginalSize(), Size(64, 64)) << name;
    }
    EXPECT_TRUE(frames->hasSpriteFrame("sea_animal.png"));
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

// A missing digit would leave a gap in a number on screen, so each font is asked for all ten
// glyphs.
TEST_F(ShippedContentTest, TheNumberFontsHaveEveryDigit) {
    for (const char* file : {"number/number2.fnt", "number/moves.fnt"}) {
        BitmapFont* font = BitmapFont::load(file);
        ASSERT_NE(font, nullptr) << file;
        for (char32_t c = U'0'; c <= U'9'; ++c) EXPECT_NE(font->glyph(c), nullptr) << file << " " << char(c);
    }
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

// Checks only that the top level of each file is a dictionary, not which keys it holds.
TEST_F(ShippedContentTest, TheParticleFilesAreDictionaries) {
    for (const char* file :
         {"particle/play_particle_baioshi_fly.plist", "particle/play_particle_gingerbreadman_fly.plist",
          "other/play_effect_particle_star.plist"}) {
        EXPECT_EQ(readPlistFile(file).type(), Value::Type::Map) << file;
    }
    EXPECT_TRUE(logLines().empty()) << logLines().front();
}

}  // namespace
}  // namespace qv
