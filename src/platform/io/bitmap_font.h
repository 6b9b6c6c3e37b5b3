// Bitmap fonts in the AngelCode BMFont text format: "info", "common",
// "page", "chars", "char", "kernings" and "kerning" lines of key=value
// pairs; page pictures are found beside the .fnt file. Fonts are cached by
// file name. A font that cannot be read (bad syntax, a missing page, a
// glyph on a page that does not exist) gives null and one log line
// "BitmapFont: <file>: <what is wrong>"; glyphs that fall outside their page
// picture are left out with one line. Frame-loop thread only.
// Depends on the texture cache.
#pragma once

#include <string>
#include <vector>

#include "platform/base/ref.h"
#include "platform/io/bitmap_font_description.h"
#include "platform/render/texture.h"

namespace qv {

class BitmapFont : public Ref {
public:
    // The cached font, reading it on first use; null and a log line when it cannot be read.
    static BitmapFont* load(const std::string& fntFile);
    // Forgets the cached fonts (labels keep the ones they show).
    static void removeAllFonts();

    bool init(BitmapFontDescription description, std::vector<RefPtr<Texture2D>> pages);

    float getLineHeight() const { return description_.lineHeight; }
    float getBase() const { return description_.base; }
    // Null when the font has no such character.
    const BitmapGlyph* glyph(char32_t c) const;
    float kerning(char32_t first, char32_t second) const;
    Texture2D* page(int index) const { return pages_[static_cast<std::size_t>(index)].get(); }

private:
    BitmapFontDescription description_;
    std::vector<RefPtr<Texture2D>> pages_;
};

}  // namespace qv
