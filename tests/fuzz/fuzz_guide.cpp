// Fuzzes the tutorial's guide reader: any text must give a guide or a reason,
// never a crash, and every cell reference of a guide read must be safe to
// look at whatever its length.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_support.h"
#include "platform/io/guide_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::fuzz::setUp();
    qv::GuideReading reading =
        qv::parseGuideFile(std::string_view(reinterpret_cast<const char*>(data), size));
    if (reading.guide) {
        for (const qv::GuideStep& step : reading.guide->steps) {
            for (const std::string& reference : step.hilightArea) qv::guideCellReference(reference);
            if (step.finger) {
                qv::guideCellReference(step.finger->position);
                qv::guideCellReference(step.finger->endposition);
            }
        }
    }
    // The raw bytes as one reference: shorter than a reference must be, or anything else.
    qv::guideCellReference(std::string_view(reinterpret_cast<const char*>(data), size));
    qv::fuzz::tidyUp();
    return 0;
}
