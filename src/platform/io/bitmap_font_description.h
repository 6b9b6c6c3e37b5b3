// What an AngelCode BMFont text file says ("info", "common", "page",
// "chars", "char", "kernings" and "kerning" lines of key=value pairs),
// before its page pictures are loaded. A malformed file is refused with the
// line and what is wrong.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "platform/base/geometry.h"

namespace qv {

struct BitmapGlyph {
    Rect rect;          // in page pixels, from the page's top-left
    float xOffset = 0;  // from the pen to the glyph's left edge
    float yOffset = 0;  // from the line's top down to the glyph's top edge
    float xAdvance = 0;
    int page = 0;
};

// What a .fnt file says, before its pages are loaded.
struct BitmapFontDescription {
    float lineHeight = 0;
    float base = 0;
    std::vector<std::string> pageFiles;  // by page id, as written
    std::unordered_map<char32_t, BitmapGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kernings;
};

// The description, or what is wrong with the text.
std::variant<BitmapFontDescription, std::string> parseBitmapFont(const std::string& text);

}  // namespace qv
