// Pictures as RGBA8 pixels, straight alpha, rows from the top: PNG decoded
// with libpng, JPEG with libjpeg, and PNG written with libpng. Needs no
// window or renderer and is safe to call from any thread: loaders decode
// off the frame loop and make the texture on it. Depends on libpng and
// libjpeg (in the .cpp only).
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
    std::vector<uint8_t> rgba;  // width × height × 4 bytes; none when only the size was read
};

// What to decode: the whole picture, or its header alone (an Image without pixels), for a caller that
// only needs the size. The header alone cannot tell a picture whose pixels are damaged.
enum class ImagePart { Pixels, SizeOnly };

// Nothing (and a log line naming `sourceName`) when the bytes are not a picture.
std::optional<Image> decodeImage(const uint8_t* bytes, std::size_t size, const std::string& sourceName,
                                 ImagePart part = ImagePart::Pixels);
// Reads a picture by content name (or absolute path) and decodes it.
std::optional<Image> loadImageFile(const std::string& name, ImagePart part = ImagePart::Pixels);
// False (and a log line) when the file cannot be written or the pixels do not match the size.
bool writePngFile(const std::string& path, const Image& image);

}  // namespace qv
