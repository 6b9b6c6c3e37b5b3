#include "fuzz_support.h"

#include "platform/base/log.h"
#include "platform/base/ref.h"
#include "platform/io/file_utils.h"

namespace qv::fuzz {

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    // Log lines are the expected answer to bad input; printing them would only slow the search.
    setLogSink([](const std::string&) {});
    FileUtils::getInstance()->setResourceRoot("/nonexistent-quorvale-fuzz-root");
}

void tidyUp() {
    AutoreleasePool::current().drain();
}

}  // namespace qv::fuzz
