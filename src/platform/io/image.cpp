/*
 * Turns PNG or JPEG bytes into RGBA8 pixels, and pixels back into a PNG file. A picture loaded by
 * name is read into memory first and then goes the same way as bytes handed in: its first bytes
 * choose the decoder, the header's size is checked, and pixel memory is taken after that. The
 * decoders pass the reason for a failure back through a string, which decodeImage logs with the
 * source name. PNG is decoded straight to four bytes a pixel, while JPEG is decoded to three and
 * widened afterwards.
 */
#include "platform/io/image.h"

// jpeglib.h needs FILE and size_t declared before it.
#include <jpeglib.h>
#include <png.h>
#include <cstdio>

#include <climits>
#include <csetjmp>
#include <cstring>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"

namespace qv {
namespace {

// A picture's header can claim any size: larger ones are refused before any
// pixel memory is taken, and the JPEG decoder's own buffers are capped.
constexpr unsigned kMaxSide = 16384;
// 16,777,216 pixels, or 64 MiB at four bytes a pixel. 4096 by 4096 just fits; 16384 by 16384
// passes the side limit but not this one.
constexpr unsigned long long kMaxPixels = 16ull << 20;
constexpr long kMaxJpegMemory = 256l << 20;

bool sizeAllowed(unsigned width, unsigned height) {
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<unsigned long long>(width) * height <= kMaxPixels;
}

// The length is tested first because png_sig_cmp reads eight bytes; it returns 0 when they match.
bool isPng(const uint8_t* bytes, std::size_t size) {
    return size >= 8 && png_sig_cmp(bytes, 0, 8) == 0;
}

bool isJpeg(const uint8_t* bytes, std::size_t size) {
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// libpng's simplified reader: palette transparency becomes alpha, grey and
// 16-bit channels become RGBA8.
std::optional<Image> decodePng(const uint8_t* bytes, std::size_t size, ImagePart part, std::string& why) {
    png_image png{};
    // libpng wants the structure zeroed and the version set before the header is read.
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes, size)) {
        why = png.message;
        return std::nullopt;
    }
    if (!sizeAllowed(png.width, png.height)) {
        png_image_free(&png);
        why = "the picture is empty or too large";
        return std::nullopt;
    }
    // Set after the header read, which fills in the file's own format. PNG_IMAGE_SIZE below
    // depends on it: four bytes a pixel.
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    if (part == ImagePart::SizeOnly) {
        png_image_free(&png);
        return image;
    }
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        why = png.message;
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// libjpeg reports fatal errors through a callback that must not return.
struct JpegErrors {
    // Must stay the first member: jpegFailed casts libjpeg's pointer to it back to the whole
    // structure.
    jpeg_error_mgr manager;
    std::jmp_buf escape;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpegFailed(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    info->err->format_message(info, errors->message);
    std::longjmp(errors->escape, 1);
}

// Only plain data lives across the setjmp: nothing with a destructor is made
// between it and the longjmp that may come back to it.
bool decodeJpegInto(const uint8_t* bytes, std::size_t size, ImagePart part, Image& image,
                    std::vector<uint8_t>& rgb, std::string& why) {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    // The error handler has to be in place before the decompressor is created, since creation can
    // itself report an error.
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFailed;
    // Returns 0 when first called. A libjpeg error further down jumps back here with 1, and the
    // decoder is released on this branch.
    if (setjmp(errors.escape)) {
        why = errors.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes, static_cast<unsigned long>(size));
    // Past this the decoder stops with an error instead of taking more memory.
    info.mem->max_memory_to_use = kMaxJpegMemory;
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height)) {
        why = "the picture is empty or too large";
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Set after the header read, which chooses defaults of its own, and before the output
    // dimensions are worked out from it.
    info.out_color_space = JCS_RGB;
    jpeg_calc_output_dimensions(&info);
    if (info.output_components != 3) {
        why = "the picture is not in colour";
        jpeg_destroy_decompress(&info);
        return false;
    }
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    if (part == ImagePart::SizeOnly) {
        jpeg_destroy_decompress(&info);
        return true;
    }
    jpeg_start_decompress(&info);
    std::size_t row = static_cast<std::size_t>(image.width) * 3;
    rgb.resize(row * static_cast<std::size_t>(image.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = rgb.data() + row * info.output_scanline;
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Owns the picture and the three-byte rows, so a longjmp inside decodeJpegInto skips no
// destructor. A size-only read leaves the rows empty and therefore makes no pixels.
std::optional<Image> decodeJpeg(const uint8_t* bytes, std::size_t size, ImagePart part, std::string& why) {
    Image image;
    std::vector<uint8_t> rgb;
    if (!decodeJpegInto(bytes, size, part, image, rgb, why)) return std::nullopt;
    image.rgba.resize(rgb.size() / 3 * 4);
    for (std::size_t from = 0, to = 0; from < rgb.size(); from += 3, to += 4) {
        std::memcpy(&image.rgba[to], &rgb[from], 3);
        image.rgba[to + 3] = 255;
    }
    return image;
}

}  // namespace

std::optional<Image> decodeImage(const uint8_t* bytes, std::size_t size, const std::string& sourceName,
                                 ImagePart part) {
    if (!bytes || size == 0 || size > INT_MAX)
        return failed(std::nullopt, "Image: %s: no picture data", sourceName.c_str());
    std::string why = "neither PNG nor JPEG";
    std::optional<Image> image;
    if (isPng(bytes, size)) {
        image = decodePng(bytes, size, part, why);
    } else if (isJpeg(bytes, size)) {
        image = decodeJpeg(bytes, size, part, why);
    }
    if (!image)
        return failed(image, "Image: %s: not a picture that can be decoded (%s)", sourceName.c_str(),
                      why.c_str());
    return image;
}

std::optional<Image> loadImageFile(const std::string& name, ImagePart part) {
    auto bytes = FileUtils::getInstance()->getDataFromFile(name);
    if (!bytes) return failed(std::nullopt, "Image: %s: file not found", name.c_str());
    return decodeImage(bytes->data(), bytes->size(), name, part);
}

bool writePngFile(const std::string& path, const Image& image) {
    // A picture read with SizeOnly has a width and height but no pixels, and is refused here. A 2
    // by 2 picture needs exactly 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return failed(false, "Image: no pixels to write to %s", path.c_str());
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr))
        return failed(false, "Image: cannot write %s: %s", path.c_str(), png.message);
    return true;
}

}  // namespace qv
