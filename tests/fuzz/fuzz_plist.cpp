// Fuzzes the property-list reader: any text must give a value or null, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/io/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::fuzz::setUp();
    qv::parsePlist(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    qv::fuzz::tidyUp();
    return 0;
}
