// A picture in memory: RGBA pixels (straight alpha, rows from the top) and
// the backend's uploaded copy of them, made on first draw.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/ref.h"

namespace qv {

class Texture2D : public Ref {
public:
    // Null (and a log line) when the pixel buffer does not hold width × height × 4 bytes.
    static Texture2D* create(int width, int height, std::vector<uint8_t> rgba);
    bool init(int width, int height, std::vector<uint8_t> rgba);

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Unique for the life of the process (pointers can be reused, ids cannot).
    uint64_t id() const { return id_; }

    // The backend's own copy; released through `releaseHandle` when the texture goes.
    void* backendHandle() const { return handle_; }
    void setBackendHandle(void* handle, void (*releaseHandle)(void*));

    ~Texture2D() override;

private:
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t id_ = 0;
    void* handle_ = nullptr;
    void (*releaseHandle_)(void*) = nullptr;
};

}  // namespace qv
