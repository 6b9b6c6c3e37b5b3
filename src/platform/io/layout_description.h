// What a layout file says, read from our JSON layout format (see
// docs/layout-format.md) before any node is made: a tree of node
// descriptions and an optional timeline. The reader checks the file's shape
// and values; whether pictures and fonts exist is the builder's business.
// Depends on rapidjson.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/color.h"
#include "platform/base/geometry.h"
#include "platform/base/text_alignment.h"
#include "platform/io/timeline_data.h"

namespace qv {

enum class LayoutKind { Node, Sprite, Image, Button, Text, BitmapText, Box };

struct LayoutNodeDescription {
    LayoutKind kind = LayoutKind::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    std::optional<Vec2> anchor;  // each kind has its own default
    Vec2 scale{1, 1};
    float rotation = 0;
    bool visible = true;
    uint8_t opacity = 255;
    Color3B color;
    std::optional<Size> size;
    int z = 0;

    // Pictures: sprite and image "picture"; button "normal", "pressed", "disabled".
    // With an atlas they are frame names of that sheet, else files.
    std::string picture, pressed, disabled, atlas;
    bool flipX = false, flipY = false, additive = false;
    bool bright = true, enabled = true, clip = false;

    // Texts: text, bitmap text and a button's title.
    std::string text, font;
    float fontSize = 20;
    std::optional<Color4B> textColor;
    int outlineSize = 0;
    Color4B outlineColor{0, 0, 0, 255};
    float wrapWidth = 0;
    TextAlignment alignment = TextAlignment::Left;

    std::vector<LayoutNodeDescription> children;
};

struct LayoutDescription {
    LayoutNodeDescription root;
    std::shared_ptr<const TimelineData> timeline;  // null when the file has none
};

// The description, or what is wrong with the text. Fields the format does
// not know are reported through `warn` (one line each) and ignored.
std::variant<LayoutDescription, std::string> parseLayout(const std::string& json,
                                                         const std::function<void(const std::string&)>& warn);

}  // namespace qv
