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
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4)
        return failed(false, "Texture2D: refused %dx%d pixels in a buffer of %zu bytes", width, height,
                      rgba.size());
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    id_ = nextTextureId++;
    return true;
}

void Texture2D::setBackendHandle(void* handle, void (*releaseHandle)(void*)) {
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
    handle_ = handle;
    releaseHandle_ = releaseHandle;
}

Texture2D::~Texture2D() {
    if (handle_ && releaseHandle_) releaseHandle_(handle_);
}

}  // namespace qv
