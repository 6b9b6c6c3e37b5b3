// Text pictures from TrueType fonts with SDL_ttf: font files through the
// content search paths, size, colour, an outline, a wrap width and line
// alignment, blended (anti-aliased) rendering. Fonts stay open per file,
// size and outline. Works without a display. A font that cannot be opened
// gives one log line per file and no picture.
// Depends on SDL2_ttf (in the .cpp only) and FileUtils.
#pragma once

#include <memory>

#include "platform/render/text_rasterizer.h"

namespace qv {

class TtfRasterizer : public TextRasterizer {
public:
    TtfRasterizer();
    ~TtfRasterizer() override;
    TtfRasterizer(const TtfRasterizer&) = delete;
    TtfRasterizer& operator=(const TtfRasterizer&) = delete;

    Texture2D* rasterize(const std::string& utf8, const TextStyle& style) override;
    float contentScale() const override;
    // Pixels per canvas unit for text made from now on (the window's scale;
    // kept within 1 to 4, in quarter steps so fonts are not reopened for every size).
    void setContentScale(float scale);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
