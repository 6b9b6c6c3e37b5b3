// A TrueType text node. The text is rasterized when it or its style
// changes; the content size is the text's size. Anchored at its centre.
#pragma once

#include <string>

#include "platform/render/text_rasterizer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"

namespace qv {

class Label : public Node {
public:
    // `wrapWidth` 0 keeps lines as written.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                float wrapWidth = 0, TextAlignment alignment = TextAlignment::Left);
    using Node::init;
    bool init(const std::string& text, const TextStyle& style);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B color);
    void enableOutline(Color4B color, int size);
    void setFontSize(float size);
    const TextStyle& getStyle() const { return style_; }

    void draw(RenderContext& context) override;

private:
    void refresh();

    std::string text_;
    TextStyle style_;
    RefPtr<Texture2D> texture_;
};

}  // namespace qv
