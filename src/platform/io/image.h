// Decoding pictures (PNG, JPEG and whatever else SDL2_image reads) into
// RGBA8 pixels, straight alpha, rows from the top. Needs no window or
// renderer, and is safe to call from any thread: loaders decode off the
// frame loop and make the texture on it. Depends on SDL2_image.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width × height × 4 bytes
};

// Nothing (and a log line naming `sourceName`) when the bytes are not a picture.
std::optional<Image> decodeImage(const uint8_t* bytes, std::size_t size, const std::string& sourceName);
// Reads a picture by content name (or absolute path) and decodes it.
std::optional<Image> loadImageFile(const std::string& name);

// Threads of our own (not the frame loop) that decoded pictures call this
// as they end: the decoder keeps per-thread state (its last error text)
// that it frees by itself only for threads it made.
void endImageDecoderThread();

}  // namespace qv
