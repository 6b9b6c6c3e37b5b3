// Every benchmark reads the checkout's content, whatever folder it is run from.
#include "platform/io/file_utils.h"

namespace {
const bool kContentFromTheCheckout = [] {
    qv::FileUtils::getInstance()->setResourceRoot(QV_SOURCE_DIR "/assets");
    return true;
}();
}  // namespace
