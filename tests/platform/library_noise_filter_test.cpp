// What libraries print about a missing sound card or display is dropped from
// stderr; every other line written meanwhile comes out, in order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"
#include "platform/desktop/library_noise_filter.h"
#include "support/test_support.h"

namespace qv {
namespace {

class LibraryNoiseFilterTest : public test::EngineTest {};

TEST_F(LibraryNoiseFilterTest, DropsTheLibrariesNoiseAndKeepsTheRest) {
    std::string captured = dataDir() + "stderr.txt";
    std::fflush(stderr);
    int saved = dup(STDERR_FILENO);
    ASSERT_TRUE(std::freopen(captured.c_str(), "w", stderr));
    setLogSink(nullptr);  // our own lines go to stderr too
    {
        LibraryNoiseFilter quiet;
        std::fprintf(stderr, "ALSA lib confmisc.c:855:(parse_card) cannot find card '0'\n");
        log("AudioEngine: no sound device; staying silent");
        std::fprintf(stderr, "error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n");
        std::fprintf(stderr, "a line of its own, not ALSA lib noise\nno newline at the end");
    }
    std::fprintf(stderr, "\nafter\n");
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::stringstream text;
    text << std::ifstream(captured).rdbuf();
    EXPECT_EQ(text.str(),
              "AudioEngine: no sound device; staying silent\n"
              "a line of its own, not ALSA lib noise\n"
              "no newline at the end\n"
              "after\n");
}

}  // namespace
}  // namespace qv
