// Fuzzes the picture decoder (pictures also come from the network): any bytes
// must give a picture whose pixels fill its size, or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/io/image.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::fuzz::setUp();
    if (auto image = qv::decodeImage(data, size, "fuzz")) {
        std::size_t expected = static_cast<std::size_t>(image->width) * image->height * 4;
        if (image->width <= 0 || image->height <= 0 || image->rgba.size() != expected) std::abort();
    }
    qv::fuzz::tidyUp();
    return 0;
}
