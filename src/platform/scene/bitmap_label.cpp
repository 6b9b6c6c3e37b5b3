/*
 * Turns UTF-8 text into a list of textured quads that is rebuilt on a change and replayed by each
 * draw. A new text, font or alignment goes through layout, which places glyphs downwards from the
 * top of each line, then shifts and flips them into node space, where y grows upwards. The quads
 * point at pages the font holds, so a font change must rebuild them before the next draw.
 */
#include "platform/scene/bitmap_label.h"

#include <algorithm>
#include <cstdio>

#include "platform/base/log.h"
#include "platform/render/render_context.h"

namespace qv {
namespace {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80         ? 1
                             : (byte >> 5) == 6  ? 2
                             : (byte >> 4) == 14 ? 3
                             : (byte >> 3) == 30 ? 4
                                                 : 0;
        bool ok = length > 0 && i + length <= text.size();
        // The shift strips the length marker from the lead byte: 0xE2 has length 3, so the mask is
        // 0x0F and 2 remains. With 0x82 and 0xAC following, the loop builds 0x20AC.
        char32_t c = length == 1 ? byte : byte & (0x7F >> length);
        for (std::size_t k = 1; ok && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        out.push_back(ok ? c : U'\uFFFD');
        // A bad sequence moves on by one byte only, so a valid character right after a broken lead
        // byte is still read.
        i += ok ? length : 1;
    }
    return out;
}

std::string codeName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

}  // namespace

BitmapLabel* BitmapLabel::createWithBMFont(const std::string& fntFile, const std::string& text,
                                           TextAlignment alignment) {
    return createAutoreleased<BitmapLabel>(fntFile, text, alignment);
}

BitmapLabel* BitmapLabel::create() {
    return createAutoreleased<BitmapLabel>();
}

bool BitmapLabel::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool BitmapLabel::init(const std::string& fntFile, const std::string& text, TextAlignment alignment) {
    init();
    text_ = text;
    alignment_ = alignment;
    return setBMFontFilePath(fntFile);
}

bool BitmapLabel::setBMFontFilePath(const std::string& fntFile) {
    BitmapFont* font = BitmapFont::load(fntFile);
    if (!font) return false;
    font_ = font;
    fontFile_ = fntFile;
    layout();
    return true;
}

void BitmapLabel::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void BitmapLabel::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    layout();
}

void BitmapLabel::layout() {
    quads_.clear();
    if (!font_) return;
    // First pass in line coordinates: x from the line's start, y down from its top.
    struct Line {
        std::size_t firstQuad = 0;
        float width = 0;
    };
    std::vector<Line> lines(1);
    std::string missing;
    float pen = 0;
    char32_t previous = 0;
    for (char32_t c : codePoints(text_)) {
        if (c == U'\n') {
            lines.back().width = pen;
            // An empty line gets an entry too and so takes up height; it just owns no quads.
            lines.push_back({quads_.size(), 0});
            pen = 0, previous = 0;
            continue;
        }
        const BitmapGlyph* g = font_->glyph(c);
        // A skipped character changes neither pen nor previous, so the glyphs on either side of it
        // are kerned as neighbours.
        if (!g) {
            if (missing.size() < 40) missing.append(missing.empty() ? "" : " ").append(codeName(c));
            continue;
        }
        if (previous) pen += font_->kerning(previous, c);
        Texture2D* page = font_->page(g->page);
        // Glyph places are in the page's units, whichever picture set the page came from.
        float pw = page->getContentSize().width, ph = page->getContentSize().height;
        Rect uv(g->rect.origin.x / pw, g->rect.origin.y / ph, g->rect.size.width / pw,
                g->rect.size.height / ph);
        // A glyph without area still advances the pen below but needs no quad.
        if (g->rect.size.width > 0 && g->rect.size.height > 0) {
            quads_.push_back(
                {Rect(pen + g->xOffset, g->yOffset, g->rect.size.width, g->rect.size.height), uv, page});
        }
        pen += g->xAdvance;
        previous = c;
    }
    lines.back().width = pen;
    if (!missing.empty()) log("BitmapLabel: %s has no glyph for %s", fontFile_.c_str(), missing.c_str());

    // Second pass: align each line and turn y upwards from the bottom of the block.
    float lineHeight = font_->getLineHeight();
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    // lines has one entry even for empty text, so the zero height needs its own case.
    float height = text_.empty() ? 0 : lineHeight * static_cast<float>(lines.size());
    float share = alignment_ == TextAlignment::Left ? 0 : alignment_ == TextAlignment::Center ? 0.5f : 1;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::size_t end = l + 1 < lines.size() ? lines[l + 1].firstQuad : quads_.size();
        float shift = (width - lines[l].width) * share;
        float top = height - lineHeight * static_cast<float>(l);
        for (std::size_t q = lines[l].firstQuad; q < end; ++q) {
            Rect& r = quads_[q].local;
            // With two lines of height 20 the block is 40 high and the second line's top is at 20;
            // a glyph 3 below that top and 10 tall gets its lower edge at 20 - 3 - 10 = 7.
            r = Rect(r.origin.x + shift, top - r.origin.y - r.size.height, r.size.width, r.size.height);
        }
    }
    setContentSize(Size(width, height));
}

void BitmapLabel::draw(RenderContext& context) {
    for (const Quad& q : quads_) context.drawQuad(q.page, q.local, q.uv, false);
}

}  // namespace qv
