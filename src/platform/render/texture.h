// A picture in memory: RGBA pixels (straight alpha, rows from the top) and
// the backend's uploaded copy of them, made on first draw. A picture from a
// denser set (see picture_sets.h) has more pixels per canvas unit; its
// content size, and every place in it (sheet frames, glyphs), is in units.
// A texture read from a file lets go of its pixels once the backend holds
// its own copy (a round's 3x pictures are tens of megabytes) and reads the
// file again should a backend ask for them later.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/ref.h"

namespace qv {

class Texture2D : public Ref {
public:
    // Null (and a log line) when the pixel buffer does not hold width × height × 4 bytes.
    static Texture2D* create(int width, int height, std::vector<uint8_t> rgba);
    bool init(int width, int height, std::vector<uint8_t> rgba);
    // A texture of that size whose pixels are had from `decode` when first asked for (as after
    // releasePixels): for runs that draw nothing and only need a picture's size. Null (and a log
    // line) for an empty size.
    static Texture2D* createDecodedWhenDrawn(int width, int height,
                                             std::function<std::vector<uint8_t>()> decode);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Pixels per canvas unit: 1 unless the picture came from a denser set.
    float getPixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float pixelsPerUnit);
    // The size in canvas units.
    Size getContentSize() const {
        return Size(static_cast<float>(width_) / pixelsPerUnit_,
                    static_cast<float>(height_) / pixelsPerUnit_);
    }
    // Width × height × 4 bytes; empty only when released pixels can no longer be read again.
    const std::vector<uint8_t>& pixels() const;
    // How the pixels can be had again (from their file); makes releasePixels possible.
    void setReload(std::function<std::vector<uint8_t>()> reload) { reload_ = std::move(reload); }
    // The backend has its own copy: drops the pixels if they can be had again.
    void releasePixels();
    // Unique for the life of the process (pointers can be reused, ids cannot).
    uint64_t id() const { return id_; }

    // The backend's own copy; released through `releaseHandle` when the texture goes.
    void* backendHandle() const { return handle_; }
    void setBackendHandle(void* handle, void (*releaseHandle)(void*));

    ~Texture2D() override;

private:
    int width_ = 0, height_ = 0;
    float pixelsPerUnit_ = 1;
    mutable std::vector<uint8_t> pixels_;  // read again on demand after releasePixels
    std::function<std::vector<uint8_t>()> reload_;
    uint64_t id_ = 0;
    void* handle_ = nullptr;
    void (*releaseHandle_)(void*) = nullptr;
};

}  // namespace qv
