/*
 * Draws text with SDL_ttf and copies the result into a new Texture2D. rasterize scales the style's
 * sizes to pixels, gets an open font from Impl::font and renders the fill; for an outline it
 * renders the text again with a second, outlined font and lays the fill over it. Open fonts, their
 * file bytes and the scale are shared between calls through Impl.
 */
#include "platform/render/ttf_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/render/texture.h"

namespace qv {
namespace {
SDL_Color sdlColor(Color4B c) {
    return SDL_Color{c.r, c.g, c.b, c.a};
}

int wrapAlign(TextAlignment a) {
    switch (a) {
        case TextAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        default:
            return TTF_WRAPPED_ALIGN_LEFT;
    }
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

struct TtfRasterizer::Impl {
    bool initialisedTtf = false;
    float scale = 1;
    std::map<std::string, std::vector<uint8_t>> fontData;  // kept alive for the fonts read from it
    // Keyed by file, pixel size and outline width: the outline is set on the font itself, so fill
    // and outline need separate fonts.
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts;
    // Holds files, not sizes: after one failure a file is not tried again, though fonts already
    // open from it are still found first.
    std::set<std::string> failed;

    TTF_Font* font(const std::string& file, int size, int outline) {
        auto key = std::tuple(file, size, outline);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        if (failed.count(file)) return nullptr;
        auto data = fontData.find(file);
        if (data == fontData.end()) {
            auto bytes = FileUtils::getInstance()->getDataFromFile(file);
            if (!bytes || bytes->empty()) {
                log("TtfRasterizer: no font file '%s'", file.c_str());
                failed.insert(file);
                return nullptr;
            }
            data = fontData.emplace(file, std::move(*bytes)).first;
        }
        // SDL reads these bytes in place, without a copy; map nodes do not move, so later inserts
        // leave the pointer valid.
        SDL_RWops* rw = SDL_RWFromConstMem(data->second.data(), static_cast<int>(data->second.size()));
        // The 1 hands rw to SDL_ttf, which closes it with the font or when opening fails.
        TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
        if (!f) {
            log("TtfRasterizer: cannot read font '%s': %s", file.c_str(), TTF_GetError());
            failed.insert(file);
            return nullptr;
        }
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
        fonts[key] = f;
        return f;
    }

    static SurfacePtr render(TTF_Font* font, const std::string& text, Color4B color, int wrap,
                             TextAlignment align) {
        // The alignment is state of a shared font, so it is set anew before each rendering.
        TTF_SetFontWrappedAlign(font, wrapAlign(align));
        SurfacePtr s(
            TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), sdlColor(color), static_cast<Uint32>(wrap)));
        if (!s) return nullptr;
        // RGBA32 means bytes in the order R, G, B, A on any machine, as the texture's buffer wants
        // them.
        return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    // The fill drawn over its outline, both in one picture.
    static SurfacePtr compose(SurfacePtr outline, SurfacePtr fill, int size) {
        // Room for the border on both sides: a 100x30 fill with an outline of 2 needs at least
        // 104x34.
        int w = std::max(outline->w, fill->w + 2 * size), h = std::max(outline->h, fill->h + 2 * size);
        SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
        if (!out) return nullptr;
        // Copied as it is, alpha included, onto the transparent surface; only the fill is blended.
        SDL_SetSurfaceBlendMode(outline.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(outline.get(), nullptr, out.get(), nullptr);
        SDL_SetSurfaceBlendMode(fill.get(), SDL_BLENDMODE_BLEND);
        SDL_Rect at{size, size, fill->w, fill->h};
        SDL_BlitSurface(fill.get(), nullptr, out.get(), &at);
        return out;
    }
};

TtfRasterizer::TtfRasterizer() : impl_(std::make_unique<Impl>()) {
    if (!TTF_WasInit()) {
        if (TTF_Init() != 0) {
            log("TtfRasterizer: SDL_ttf does not start: %s", TTF_GetError());
        } else {
            impl_->initialisedTtf = true;
        }
    }
}

TtfRasterizer::~TtfRasterizer() {
    // Fonts must close before TTF_Quit and while their bytes in fontData still exist.
    for (auto& [key, font] : impl_->fonts) TTF_CloseFont(font);
    impl_->fonts.clear();
    if (impl_->initialisedTtf) TTF_Quit();
}

float TtfRasterizer::contentScale() const {
    return impl_->scale;
}

void TtfRasterizer::setContentScale(float scale) {
    if (!(scale > 0)) return;
    // Rounded to the nearest quarter, then limited: 1.3 gives 5.2, then 5, then 1.25.
    impl_->scale = std::clamp(std::round(scale * 4) / 4, 1.0f, 4.0f);
}

Texture2D* TtfRasterizer::rasterize(const std::string& utf8, const TextStyle& style) {
    if (utf8.empty() || !TTF_WasInit()) return nullptr;
    const float scale = impl_->scale;
    int size = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    int wrap = std::max(0, static_cast<int>(std::lround(style.wrapWidth * scale)));
    int outlineSize = static_cast<int>(std::lround(static_cast<float>(style.outlineSize) * scale));
    TTF_Font* fillFont = impl_->font(style.fontFile, size, 0);
    if (!fillFont) return nullptr;
    SurfacePtr picture = Impl::render(fillFont, utf8, style.color, wrap, style.alignment);
    if (picture && outlineSize > 0) {
        TTF_Font* outlineFont = impl_->font(style.fontFile, size, outlineSize);
        // The border widens each line on both sides, so a wrap of 200 becomes 204 for an outline
        // of 2, to break lines where the fill does; 0 stays 0, which means no width limit.
        int outlineWrap = wrap > 0 ? wrap + 2 * outlineSize : 0;
        SurfacePtr outline =
            outlineFont ? Impl::render(outlineFont, utf8, style.outlineColor, outlineWrap, style.alignment)
                        : nullptr;
        // Without an outline picture the plain fill is kept.
        if (outline) picture = Impl::compose(std::move(outline), std::move(picture), outlineSize);
    }
    if (!picture) {
        log("TtfRasterizer: cannot draw text in '%s': %s", style.fontFile.c_str(), TTF_GetError());
        return nullptr;
    }
    std::vector<uint8_t> rgba(static_cast<std::size_t>(picture->w) * picture->h * 4);
    SDL_LockSurface(picture.get());
    for (int y = 0; y < picture->h; ++y) {
        // Row by row, since the pitch may be larger than the width times four.
        std::memcpy(
            &rgba[static_cast<std::size_t>(y) * picture->w * 4],
            static_cast<const uint8_t*>(picture->pixels) + static_cast<std::size_t>(y) * picture->pitch,
            static_cast<std::size_t>(picture->w) * 4);
    }
    SDL_UnlockSurface(picture.get());
    return Texture2D::create(picture->w, picture->h, std::move(rgba));
}

}  // namespace qv
