#include "platform/io/image.h"

#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <mutex>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"

namespace qv {
namespace {

// SDL_image loads its codecs lazily, and that first load is not
// thread-safe; do it once, up front.
void initCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

std::optional<Image> decodeImage(const uint8_t* bytes, std::size_t size, const std::string& sourceName) {
    initCodecs();
    if (!bytes || size == 0 || size > INT_MAX) {
        log("Image: %s: no picture data", sourceName.c_str());
        return std::nullopt;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    SDL_Surface* decoded = stream ? IMG_Load_RW(stream, 1) : nullptr;
    if (!decoded) {
        log("Image: %s: not a picture that can be decoded (%s)", sourceName.c_str(), IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 is the byte order R, G, B, A whatever the machine's endianness;
    // converting also turns a palette's colour key into transparency.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) {
        log("Image: %s: could not convert the pixels (%s)", sourceName.c_str(), SDL_GetError());
        return std::nullopt;
    }
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + row * y, static_cast<const uint8_t*>(rgba->pixels) + rgba->pitch * y,
                    row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    if (image.width <= 0 || image.height <= 0) {
        log("Image: %s: the picture is empty", sourceName.c_str());
        return std::nullopt;
    }
    return image;
}

std::optional<Image> loadImageFile(const std::string& name) {
    auto bytes = FileUtils::getInstance()->getDataFromFile(name);
    if (!bytes) {
        log("Image: %s: file not found", name.c_str());
        return std::nullopt;
    }
    return decodeImage(bytes->data(), bytes->size(), name);
}

void endImageDecoderThread() {
    SDL_TLSCleanup();
}

}  // namespace qv
