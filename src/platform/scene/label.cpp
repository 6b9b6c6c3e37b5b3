/*
 * Keeps a text and its style and turns them into one texture through whichever rasterizer is
 * installed. The setters end in refresh, which renews the texture and the content size together,
 * though setString skips an unchanged text. draw only stretches the finished texture over that
 * size.
 */
#include "platform/scene/label.h"

#include <algorithm>

#include "platform/render/render_context.h"

namespace qv {
namespace {
// A function-local static is built on first use, so get and set do not depend on the order in
// which static objects are initialised.
std::unique_ptr<TextRasterizer>& installed() {
    static std::unique_ptr<TextRasterizer> rasterizer;
    return rasterizer;
}

// Without a rasterizer: a rough size, so layouts still place things sensibly.
Size estimate(const std::string& text, const TextStyle& style) {
    std::size_t longest = 0, current = 0, lines = 1;
    for (unsigned char c : text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {  // count code points, not bytes
            longest = std::max(longest, ++current);
        }
    }
    return Size(0.55f * style.fontSize * static_cast<float>(longest),
                1.2f * style.fontSize * static_cast<float>(lines));
}
}  // namespace

TextRasterizer* TextRasterizer::get() {
    return installed().get();
}

void TextRasterizer::set(std::unique_ptr<TextRasterizer> rasterizer) {
    // Labels made earlier keep their texture until their next refresh.
    installed() = std::move(rasterizer);
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            float wrapWidth, TextAlignment alignment) {
    TextStyle style;
    style.fontFile = fontFile;
    style.fontSize = fontSize;
    style.wrapWidth = wrapWidth;
    style.alignment = alignment;
    return createAutoreleased<Label>(text, style);
}

bool Label::init(const std::string& text, const TextStyle& style) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    style_ = style;
    refresh();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setTextColor(Color4B color) {
    style_.color = color;
    refresh();
}

void Label::enableOutline(Color4B color, int size) {
    style_.outlineColor = color;
    style_.outlineSize = size;
    refresh();
}

void Label::setFontSize(float size) {
    style_.fontSize = size;
    refresh();
}

void Label::refresh() {
    texture_.reset();
    TextRasterizer* rasterizer = TextRasterizer::get();
    if (rasterizer && !text_.empty()) texture_ = rasterizer->rasterize(text_, style_);
    if (texture_) {
        float scale = rasterizer->contentScale();
        Size pixels = texture_->getContentSize();
        // A texture 200 pixels wide at a content scale of 2 makes the node 100 wide.
        setContentSize(Size(pixels.width / scale, pixels.height / scale));
    } else {
        // Also reached when the rasterizer returned no texture.
        setContentSize(text_.empty() ? Size() : estimate(text_, style_));
    }
}

void Label::draw(RenderContext& context) {
    if (!texture_) return;
    const Size& size = getContentSize();
    context.drawQuad(texture_.get(), Rect(0, 0, size.width, size.height), Rect(0, 0, 1, 1), false);
}

}  // namespace qv
