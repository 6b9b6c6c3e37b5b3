/*
 * Gives a texture its pixels at once, checked against its size, or a size and a function that
 * makes them later. Both ways take the next id from one counter. pixels() calls the reload
 * function whenever the buffer is empty, so releasing and reading again can alternate while the
 * reload succeeds.
 */
#include "platform/render/texture.h"

#include "platform/base/log.h"

namespace qv {
namespace {
uint64_t nextTextureId = 1;
}

Texture2D* Texture2D::create(int width, int height, std::vector<uint8_t> rgba) {
    return createAutoreleased<Texture2D>(width, height, std::move(rgba));
}

bool Texture2D::init(int width, int height, std::vector<uint8_t> rgba) {
    // The sides are tested first because a negative one would turn huge as size_t; a 2x3 picture
    // needs exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return failed(false, "Texture2D: refused %dx%d pixels in a buffer of %zu bytes", width, height,
                      rgba.size());
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    id_ = nextTextureId++;
    return true;
}

Texture2D* Texture2D::createDecodedWhenDrawn(int width, int height,
                                             std::function<std::vector<uint8_t>()> decode) {
    if (width <= 0 || height <= 0)
        return failed(nullptr, "Texture2D: refused a picture of %dx%d pixels", width, height);
    auto* texture = new Texture2D();
    texture->width_ = width;
    texture->height_ = height;
    texture->reload_ = std::move(decode);
    texture->id_ = nextTextureId++;
    texture->autorelease();
    return texture;
}

void Texture2D::setPixelsPerUnit(float pixelsPerUnit) {
    if (pixelsPerUnit > 0) pixelsPerUnit_ = pixelsPerUnit;
}

const std::vector<uint8_t>& Texture2D::pixels() const {
    if (pixels_.empty() && reload_) {
        pixels_ = reload_();
        if (pixels_.size() != static_cast<std::size_t>(width_) * height_ * 4) {
            log("Texture2D: its picture could not be read again as %dx%d pixels", width_, height_);
            // Left empty, the buffer never has a wrong size, and the next call tries again.
            pixels_.clear();
        }
    }
    return pixels_;
}

void Texture2D::releasePixels() {
    // The swap frees the memory, where clear() would keep the capacity.
    if (reload_) std::vector<uint8_t>().swap(pixels_);
}

void Texture2D::setBackendHandle(void* handle, void (*releaseHandle)(void*)) {
    // The old handle goes through the function it came with, before both are replaced.
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
    handle_ = handle;
    releaseHandle_ = releaseHandle;
}

Texture2D::~Texture2D() {
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
}

}  // namespace qv
