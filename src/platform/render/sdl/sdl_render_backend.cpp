/*
 * Converts the engine's triangles to output pixels, gathers them in one vertex list and one index
 * list, and replays them as SDL geometry calls. beginFrame must come first, because setClip and
 * drawTriangles work with the scale and lists it resets. endFrame then hashes what was gathered
 * and calls submit if the hash changed or a redraw is forced. An Upload is reachable both from its
 * texture's handle slot and from its backend's uploads set, so it can be ended from either side.
 */
#include "platform/render/sdl/sdl_render_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_set>

#include "platform/base/log.h"
#include "platform/io/image.h"
#include "platform/render/texture.h"

namespace qv {
namespace {

// The backend's copy of a texture, kept in the texture's handle slot.
struct Upload {
    SdlRenderBackend::Impl* owner = nullptr;
    Texture2D* texture = nullptr;
    SDL_Texture* sdl = nullptr;  // null when SDL refused it (too large): drawn as nothing
};

struct ClipState {
    bool on = false;
    SDL_Rect rect{};
    bool operator==(const ClipState& o) const {
        // The rectangle counts only while clipping is on, so two states that are off are equal
        // whatever their rectangles hold.
        return on == o.on && (!on || std::memcmp(&rect, &o.rect, sizeof rect) == 0);
    }
};

struct Batch {
    SDL_Texture* texture = nullptr;
    uint64_t textureId = 0;
    BlendMode blend = BlendMode::Alpha;
    ClipState clip;
    // A range in Impl::indices; batches follow one another there without gaps.
    std::size_t firstIndex = 0, indexCount = 0;
};

// FNV-1a over 64-bit words: cheap enough to run on every frame's geometry.
uint64_t hashBytes(uint64_t h, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t word;
        // Copied out because the data need not be aligned for a 64-bit read. Three 20-byte SDL
        // vertices make 60 bytes: seven words here, then four single bytes below.
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0x100000001b3ULL;
    }
    for (; i < size; ++i) h = (h ^ bytes[i]) * 0x100000001b3ULL;
    return h;
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

struct SdlRenderBackend::Impl {
    SDL_Renderer* renderer = nullptr;
    std::unordered_set<Upload*> uploads;

    // The frame being collected.
    float scaleX = 1, scaleY = 1, canvasHeight = 0;
    int outputW = 0, outputH = 0;
    ClipState clip;
    bool clipEmpty = false;
    // SDL's software renderer draws rectangles whole-pixel, cutting the
    // start and the width apart, so two squares side by side at fractional
    // positions can leave a one-pixel seam; corners on whole pixels close it.
    bool snapToPixels = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Batch> batches;

    uint64_t lastHash = 0;
    // Starts true so that the first frame is submitted whatever its hash; endFrame clears it.
    bool force = true;
    bool submitted = false;
    std::size_t submittedBatches = 0;

    // Handed to the texture along with the handle. It leaves the owner's set before the deletion,
    // so uploads holds no dead pointer.
    static void release(void* handle) {
        auto* upload = static_cast<Upload*>(handle);
        if (upload->owner) upload->owner->uploads.erase(upload);
        if (upload->sdl) SDL_DestroyTexture(upload->sdl);
        delete upload;
    }

    // The texture's SDL copy for this renderer, made on first use.
    Upload* uploadFor(const Texture2D* constTexture) {
        auto* texture = const_cast<Texture2D*>(constTexture);  // the handle slot is a cache
        auto* upload = static_cast<Upload*>(texture->backendHandle());
        // An upload that SDL refused is returned as well, so the failure is logged once and not on
        // each draw.
        if (upload && upload->owner == this) return upload;
        upload = new Upload{this, texture, nullptr};
        int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        const std::vector<uint8_t>& pixels = texture->pixels();
        // Four bytes a pixel: a 64x32 texture must hold exactly 8192 bytes, or SDL_UpdateTexture
        // would read past the end of the buffer.
        if (pixels.size() == static_cast<std::size_t>(w) * h * 4)
            upload->sdl = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!upload->sdl) {
            log("SdlRenderBackend: cannot upload a %dx%d texture: %s", w, h,
                pixels.empty() ? "no pixels" : SDL_GetError());
        } else {
            SDL_UpdateTexture(upload->sdl, nullptr, pixels.data(), w * 4);
            SDL_SetTextureScaleMode(upload->sdl, SDL_ScaleModeLinear);
            texture->releasePixels();  // SDL keeps its own copy
        }
        uploads.insert(upload);
        texture->setBackendHandle(upload, &Impl::release);
        return upload;
    }

    // Compares with the last batch alone, since joining an earlier one would change the drawing
    // order: textures A, B, A give three batches. Call it before adding indices, because a new
    // batch starts at the current end of the list.
    Batch& batchFor(SDL_Texture* texture, uint64_t textureId, BlendMode blend) {
        if (!batches.empty()) {
            Batch& last = batches.back();
            if (last.texture == texture && last.textureId == textureId && last.blend == blend &&
                last.clip == clip)
                return last;
        }
        batches.push_back(Batch{texture, textureId, blend, clip, indices.size(), 0});
        return batches.back();
    }

    // Covers what decides the picture, including the output size, so a resized window is drawn
    // again. Batch fields go in one by one to keep padding bytes out of the hash. firstIndex is
    // left out because it is the sum of the earlier counts.
    uint64_t frameHash() const {
        uint64_t h = 0xcbf29ce484222325ULL;
        h = hashBytes(h, &outputW, sizeof outputW);
        h = hashBytes(h, &outputH, sizeof outputH);
        for (const Batch& b : batches) {
            h = hashBytes(h, &b.textureId, sizeof b.textureId);
            h = hashBytes(h, &b.blend, sizeof b.blend);
            h = hashBytes(h, &b.clip.on, sizeof b.clip.on);
            h = hashBytes(h, &b.clip.rect, sizeof b.clip.rect);
            h = hashBytes(h, &b.indexCount, sizeof b.indexCount);
        }
        h = hashBytes(h, vertices.data(), vertices.size() * sizeof(SDL_Vertex));
        return hashBytes(h, indices.data(), indices.size() * sizeof(int));
    }

    void submit() {
        // Puts the renderer in the state that `current` starts with; a clip left on from before
        // would otherwise cut the first unclipped batches.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        ClipState current;
        for (const Batch& b : batches) {
            if (!(b.clip == current)) {
                SDL_RenderSetClipRect(renderer, b.clip.on ? &b.clip.rect : nullptr);
                current = b.clip;
            }
            // SDL takes the blend mode from the texture for textured geometry and from the
            // renderer for plain geometry, so both are set.
            if (b.texture) SDL_SetTextureBlendMode(b.texture, sdlBlend(b.blend));
            SDL_SetRenderDrawBlendMode(renderer, sdlBlend(b.blend));
            // The indices count from the start of the whole vertex list, so each batch passes all
            // vertices and its own range of indices.
            SDL_RenderGeometry(renderer, b.texture, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + b.firstIndex, static_cast<int>(b.indexCount));
        }
        SDL_RenderSetClipRect(renderer, nullptr);
        // SDL may queue draw calls; this carries them out now.
        SDL_RenderFlush(renderer);
    }
};

Color4B PixelImage::at(int x, int y) const {
    // Outside the picture the answer is transparent black, which also covers an empty image.
    // Inside, with a width of 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>()) {
    impl_->renderer = renderer;
    SDL_RendererInfo info{};
    // If SDL cannot describe the renderer, corners are left unrounded.
    impl_->snapToPixels = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

SdlRenderBackend::~SdlRenderBackend() {
    // Textures that outlive us (caches) lose their copy now, while the renderer still exists.
    std::vector<Upload*> live(impl_->uploads.begin(), impl_->uploads.end());
    // Goes through a copy of the set, because release erases from uploads and would upset a loop
    // running over it.
    for (Upload* upload : live) upload->texture->setBackendHandle(nullptr, nullptr);
}

SDL_Renderer* SdlRenderBackend::renderer() const {
    return impl_->renderer;
}

void SdlRenderBackend::beginFrame(Size canvas) {
    Impl& d = *impl_;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(d.renderer, &w, &h);
    d.outputW = w;
    d.outputH = h;
    // The two axes scale separately, so the canvas fills the output even when the proportions
    // differ. A 450-wide canvas on 900 pixels gives 2; an empty canvas gives 1 instead of dividing
    // by zero.
    d.scaleX = canvas.width > 0 ? static_cast<float>(w) / canvas.width : 1;
    d.scaleY = canvas.height > 0 ? static_cast<float>(h) / canvas.height : 1;
    d.canvasHeight = canvas.height;
    d.clip = ClipState{};
    d.clipEmpty = false;
    d.vertices.clear();
    d.indices.clear();
    d.batches.clear();
}

void SdlRenderBackend::drawTriangles(const Texture2D* texture, const Vertex* vertices,
                                     std::size_t vertexCount, const uint16_t* indices, std::size_t indexCount,
                                     BlendMode blend) {
    Impl& d = *impl_;
    if (d.clipEmpty || vertexCount == 0 || indexCount == 0) return;
    SDL_Texture* sdl = nullptr;
    uint64_t id = 0;
    if (texture) {
        Upload* upload = d.uploadFor(texture);
        // Leaves before batchFor, so a texture without an SDL copy does not break up the batch
        // being built.
        if (!upload->sdl) return;
        sdl = upload->sdl;
        id = texture->id();
    }
    Batch& batch = d.batchFor(sdl, id, blend);
    // The caller's indices start at 0 for its own vertices. With 8 vertices already gathered,
    // index 2 becomes 10; the sums are ints, so a frame can outgrow the 16-bit range of a single
    // call.
    int base = static_cast<int>(d.vertices.size());
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // Turns y over: on an 800-high canvas at scale 2, y = 600 lands at (800 - 600) * 2 = 400
        // pixels from the top.
        SDL_FPoint at{v.x * d.scaleX, (d.canvasHeight - v.y) * d.scaleY};
        if (d.snapToPixels) at = {std::round(at.x), std::round(at.y)};
        d.vertices.push_back(SDL_Vertex{at, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount)
            continue;  // a bad index draws nothing rather than reading past the end
        d.indices.push_back(base + indices[i]);
    }
    // Measured from the batch's start, since the batch may already hold triangles from earlier
    // calls.
    batch.indexCount = d.indices.size() - batch.firstIndex;
}

void SdlRenderBackend::setClip(const std::optional<Rect>& canvasRect) {
    Impl& d = *impl_;
    if (!canvasRect) {
        d.clip = ClipState{};
        d.clipEmpty = false;
        return;
    }
    // Pixel edges are rounded so that neighbouring clip rectangles meet without a gap.
    int x0 = static_cast<int>(std::lround(canvasRect->minX() * d.scaleX));
    int x1 = static_cast<int>(std::lround(canvasRect->maxX() * d.scaleX));
    // The top pixel edge comes from maxY because y is turned over: on an 800-high canvas at scale
    // 1, y from 100 to 300 becomes rows 500 to 700.
    int y0 = static_cast<int>(std::lround((d.canvasHeight - canvasRect->maxY()) * d.scaleY));
    int y1 = static_cast<int>(std::lround((d.canvasHeight - canvasRect->minY()) * d.scaleY));
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, d.outputW), y1 = std::min(y1, d.outputH);
    // SDL takes an empty clip rectangle as "no clipping"; we draw nothing instead.
    d.clipEmpty = x1 <= x0 || y1 <= y0;
    // The size may be zero or negative here, but clipEmpty then makes drawTriangles return before
    // a batch can take this rectangle.
    d.clip = ClipState{true, SDL_Rect{x0, y0, x1 - x0, y1 - y0}};
}

void SdlRenderBackend::endFrame() {
    Impl& d = *impl_;
    uint64_t hash = d.frameHash();
    // Equal hashes are taken as equal frames. When nothing is submitted, the renderer keeps its
    // content and submittedBatches keeps the count of the last frame that was.
    d.submitted = d.force || hash != d.lastHash;
    if (d.submitted) {
        d.submit();
        d.submittedBatches = d.batches.size();
    }
    d.lastHash = hash;
    d.force = false;
}

bool SdlRenderBackend::frameSubmitted() const {
    return impl_->submitted;
}

void SdlRenderBackend::invalidate() {
    // Lasts for one frame, as the next endFrame resets it.
    impl_->force = true;
}

std::size_t SdlRenderBackend::batchCount() const {
    return impl_->submittedBatches;
}

PixelImage SdlRenderBackend::readPixels() const {
    PixelImage image;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl_->renderer, &w, &h) != 0 || w <= 0 || h <= 0) return image;
    image.width = w;
    image.height = h;
    image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    if (SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) !=
        0) {
        log("SdlRenderBackend: cannot read the frame back: %s", SDL_GetError());
        // A new empty image, so the caller does not get a buffer of the right size without the
        // picture in it.
        return PixelImage{};
    }
    return image;
}

bool savePng(const PixelImage& image, const std::string& path) {
    return writePngFile(path, Image{image.width, image.height, image.rgba});
}

}  // namespace qv
