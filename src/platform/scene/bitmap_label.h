// A text node drawn from a bitmap font's glyph pictures: numbers, scores,
// move counts. Lines break at '\n' and are aligned left, centred or right
// within the widest line; kerning pairs are applied. The content size is
// the widest line by the number of lines times the font's line height.
// Anchored at its centre. Characters the font lacks are skipped with a log
// line. Depends on BitmapFont.
#pragma once

#include <string>
#include <vector>

#include "platform/io/bitmap_font.h"
#include "platform/render/text_rasterizer.h"
#include "platform/scene/node.h"

namespace qv {

class BitmapLabel : public Node {
public:
    // Null and a log line when the font cannot be read.
    static BitmapLabel* createWithBMFont(const std::string& fntFile, const std::string& text,
                                         TextAlignment alignment = TextAlignment::Left);
    // A label with no font yet (it draws nothing until it gets one).
    static BitmapLabel* create();
    bool init() override;
    bool init(const std::string& fntFile, const std::string& text, TextAlignment alignment);

    // False (the font unchanged) when the font cannot be read.
    bool setBMFontFilePath(const std::string& fntFile);
    const std::string& getBMFontFilePath() const { return fontFile_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }

    void draw(RenderContext& context) override;

private:
    struct Quad {
        Rect local;
        Rect uv;
        Texture2D* page = nullptr;  // held by the font
    };
    void layout();

    RefPtr<BitmapFont> font_;
    std::string fontFile_;
    std::string text_;
    TextAlignment alignment_ = TextAlignment::Left;
    std::vector<Quad> quads_;
};

}  // namespace qv
