// Turns a line or paragraph of text into a texture. The desktop installs an
// SDL_ttf rasterizer; without one, labels still measure themselves (roughly)
// but draw nothing, which is all headless tests need.
#pragma once

#include <memory>
#include <string>

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/base/text_alignment.h"

namespace qv {

class Texture2D;

struct TextStyle {
    std::string fontFile;  // a TrueType font's content name
    float fontSize = 20;
    Color4B color{255, 255, 255, 255};
    int outlineSize = 0;  // 0: no outline
    Color4B outlineColor{0, 0, 0, 255};
    float wrapWidth = 0;  // 0: one line per '\n', no wrapping
    TextAlignment alignment = TextAlignment::Left;
    bool operator==(const TextStyle&) const = default;
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // An autoreleased texture holding the text, or null (with a log line)
    // when the font cannot be used.
    virtual Texture2D* rasterize(const std::string& utf8, const TextStyle& style) = 0;
    // Texture pixels per canvas unit: text is drawn this much finer than the
    // canvas so that it stays sharp on a window larger than the canvas.
    virtual float contentScale() const { return 1; }

    // The installed rasterizer, or null.
    static TextRasterizer* get();
    static void set(std::unique_ptr<TextRasterizer> rasterizer);
};

}  // namespace qv
