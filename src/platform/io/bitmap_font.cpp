/*
 * Loads a font description and its page pictures, and answers glyph and kerning lookups from them.
 * load() goes from the cache to the file text, the parser, the textures and the bounds check, and
 * stores the font only when all of that worked. A failed load is not remembered, so the next call
 * tries again.
 */
#include "platform/io/bitmap_font.h"

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/render/texture_cache.h"

namespace qv {
namespace {

// Since the map is never destroyed, no font or texture is released by it during program exit.
std::unordered_map<std::string, RefPtr<BitmapFont>>& cache() {
    static auto* fonts = new std::unordered_map<std::string, RefPtr<BitmapFont>>();  // never destroyed
    return *fonts;
}

// Drops glyphs that would read outside their page picture.
void dropGlyphsOutsidePages(BitmapFontDescription& font, const std::vector<RefPtr<Texture2D>>& pages,
                            const std::string& fntFile) {
    std::size_t dropped = std::erase_if(font.glyphs, [&](const auto& entry) {
        const BitmapGlyph& g = entry.second;
        // The index is in range because the parser refuses a glyph whose page is not below the
        // page count. On a page 256 wide, a glyph at x 250 with width 10 ends at 260 and goes; one
        // ending exactly at 256 stays.
        Size page = pages[static_cast<std::size_t>(g.page)]->getContentSize();  // in units, as the glyphs
        return g.rect.maxX() > page.width || g.rect.maxY() > page.height;
    });
    if (dropped)
        log("BitmapFont: %s: %zu glyphs lie outside their page and are left out", fntFile.c_str(), dropped);
}

}  // namespace

BitmapFont* BitmapFont::load(const std::string& fntFile) {
    if (auto found = cache().find(fntFile); found != cache().end()) return found->second.get();
    auto text = FileUtils::getInstance()->getStringFromFile(fntFile);
    if (!text) return failed(nullptr, "BitmapFont: %s: file not found", fntFile.c_str());
    auto parsed = parseBitmapFont(*text);
    if (auto* error = std::get_if<std::string>(&parsed))
        return failed(nullptr, "BitmapFont: %s: %s", fntFile.c_str(), error->c_str());
    auto& description = std::get<BitmapFontDescription>(parsed);
    // "fonts/a.fnt" gives "fonts/". Without a slash, rfind() returns npos, and adding 1 wraps it
    // to 0.
    std::string folder = fntFile.substr(0, fntFile.rfind('/') + 1);  // "" when there is no '/'
    std::vector<RefPtr<Texture2D>> pages;
    for (const std::string& pageFile : description.pageFiles) {
        Texture2D* texture = TextureCache::getInstance()->addImage(folder + pageFile);
        if (!texture)
            return failed(nullptr, "BitmapFont: %s: page picture '%s' could not be loaded", fntFile.c_str(),
                          pageFile.c_str());
        pages.emplace_back(texture);
    }
    dropGlyphsOutsidePages(description, pages, fntFile);
    BitmapFont* font = createAutoreleased<BitmapFont>(std::move(description), std::move(pages));
    // The cache's reference keeps the font alive after the autorelease pool lets go of it.
    cache()[fntFile] = font;
    return font;
}

void BitmapFont::removeAllFonts() {
    cache().clear();
}

bool BitmapFont::init(BitmapFontDescription description, std::vector<RefPtr<Texture2D>> pages) {
    description_ = std::move(description);
    pages_ = std::move(pages);
    // One picture per described page is what lets page() index without a check.
    return pages_.size() == description_.pageFiles.size();
}

const BitmapGlyph* BitmapFont::glyph(char32_t c) const {
    auto found = description_.glyphs.find(c);
    return found == description_.glyphs.end() ? nullptr : &found->second;
}

// The order of the pair matters, and a pair that is not listed gets 0.
float BitmapFont::kerning(char32_t first, char32_t second) const {
    auto found = description_.kernings.find({first, second});
    return found == description_.kernings.end() ? 0 : found->second;
}

}  // namespace qv
