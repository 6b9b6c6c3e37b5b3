// The desktop command line: each flag, and the mistakes that must be refused
// with a message rather than half-understood.
#include <gtest/gtest.h>

#include "platform/desktop/desktop_options.h"

namespace qv {
namespace {

TEST(DesktopOptionsTest, ReadsEveryFlag) {
    auto parsed = parseDesktopOptions({"--headless", "--screenshot", "out.png", "--after", "0.5", "--assets",
                                       "/a", "--data", "/d", "--size", "720x1280"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const DesktopOptions& o = *parsed.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(o.screenshotAfter, 0.5);
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
}

TEST(DesktopOptionsTest, DefaultsToAWindowOf450By800) {
    auto parsed = parseDesktopOptions({});
    ASSERT_TRUE(parsed.options);
    EXPECT_FALSE(parsed.options->headless);
    EXPECT_TRUE(parsed.options->screenshotPath.empty());
    EXPECT_EQ(parsed.options->width, 450);
    EXPECT_EQ(parsed.options->height, 800);
}

TEST(DesktopOptionsTest, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot"},
        {"--screenshot", "x.png", "--after", "soon"},
        {"--screenshot", "x.png", "--after", "-1"},
        {"--after", "1"},  // no screenshot to take
        {"--size", "450"},
        {"--size", "0x800"},
        {"--size", "450x800px"},
        {"--assets"},
        {"--fullscreen"},
    };
    for (const auto& args : bad) {
        auto parsed = parseDesktopOptions(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_FALSE(parsed.error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace qv
