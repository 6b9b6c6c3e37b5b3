// The desktop options a program adds to its command line: each flag, the
// program's own defaults, and the mistakes that must be refused with a
// message rather than half-understood.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "platform/desktop/desktop_options.h"

namespace qv {
namespace {

// Parses `args` for a program whose defaults are `options`; the error, or "".
std::string parse(std::vector<std::string> args, DesktopOptions& options) {
    CLI::App cli("a program", "program");
    addDesktopOptions(cli, options);
    std::reverse(args.begin(), args.end());
    try {
        cli.parse(args);
    } catch (const CLI::ParseError& error) {
        return error.what();
    }
    return {};
}

TEST(DesktopOptionsTest, ReadsEveryFlag) {
    DesktopOptions o;
    ASSERT_EQ(parse({"--headless", "--screenshot", "out.png", "--after", "0.5", "--assets", "/a", "--data",
                     "/d", "--size", "720x1280"},
                    o),
              "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(o.screenshotAfter, 0.5);
    EXPECT_EQ(o.assetsDir, "/a");
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
}

TEST(DesktopOptionsTest, KeepsTheProgramsDefaults) {
    DesktopOptions o;
    o.width = 640, o.height = 960;
    ASSERT_EQ(parse({}, o), "");
    EXPECT_FALSE(o.headless);
    EXPECT_TRUE(o.screenshotPath.empty());
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 960);
}

TEST(DesktopOptionsTest, RefusesWhatItCannotUse) {
    const std::vector<std::vector<std::string>> bad = {
        {"--screenshot"},
        {"--screenshot", ""},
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
        DesktopOptions o;
        EXPECT_NE(parse(args, o), "") << args[0];
    }
}

}  // namespace
}  // namespace qv
