// The game's command line: its own options composed with the desktop ones,
// --help, and the mistakes refused with one line and a usage line.
#include "app/game_options.h"

#include <gtest/gtest.h>

namespace {

TEST(GameCommandLineTest, ReadsTheGameOptionsWithTheDesktopOnes) {
    GameCommandLine parsed = parseGameCommandLine({"--headless", "--level", "3", "--trace", "-", "--size",
                                                   "720x1280", "--data", "/d", "--assets", "/a"});
    // Empty `options` means the parse ended in a message, so the test stops here rather than
    // dereference them, and prints that message.
    ASSERT_TRUE(parsed.options) << parsed.output;
    EXPECT_EQ(parsed.options->level, 3);
    // A lone dash is kept as the value of --trace, not read as the start of another option.
    EXPECT_EQ(parsed.options->trace, "-");
    EXPECT_TRUE(parsed.options->desktop.headless);
    EXPECT_EQ(parsed.options->desktop.width, 720);
    EXPECT_EQ(parsed.options->desktop.height, 1280);
    EXPECT_EQ(parsed.options->desktop.dataDir, "/d");
    EXPECT_EQ(parsed.options->desktop.assetsDir, "/a");

    // No arguments still give a full set of options. Level 0 can only mean that no level was asked
    // for, since `--level 0` is refused below.
    GameCommandLine none = parseGameCommandLine({});
    ASSERT_TRUE(none.options);
    EXPECT_EQ(none.options->level, 0);
    EXPECT_FALSE(none.options->desktop.headless);
    EXPECT_EQ(none.options->desktop.width, 450);
    EXPECT_EQ(none.options->desktop.height, 800);
}

TEST(GameCommandLineTest, HelpListsEveryOptionAndEndsWell) {
    GameCommandLine help = parseGameCommandLine({"--help"});
    EXPECT_FALSE(help.options);
    // Help leaves `options` empty just as a mistake does; status 0 and `outputIsError` false set
    // it apart.
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_FALSE(help.outputIsError);
    for (const char* option : {"--headless", "--screenshot", "--after", "--assets", "--data", "--size",
                               "--level", "--script", "--trace"}) {
        EXPECT_NE(help.output.find(option), std::string::npos) << option;
    }
}

TEST(GameCommandLineTest, MistakesGiveOneLineAndTheUsage) {
    // Among these, `--after 1` fails for want of a screenshot to delay, and the script path
    // because the file cannot be read, which is found while parsing.
    const std::vector<std::vector<std::string>> bad = {
        {"--levle", "3"},
        {"--level", "first"},
        {"--level", "0"},
        {"--size", "450"},
        {"--size", "0x800"},
        {"--after", "1"},
        {"--screenshot", "x.png", "--after", "-1"},
        {"--script", "/no/such/journey"},
        {"--screenshot"},
        {"--fullscreen"},
    };
    for (const auto& args : bad) {
        GameCommandLine parsed = parseGameCommandLine(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_EQ(parsed.exitStatus, 2) << args[0];
        EXPECT_TRUE(parsed.outputIsError);
        // "quorvale: what is wrong" and "usage: ...": two lines.
        EXPECT_EQ(std::count(parsed.output.begin(), parsed.output.end(), '\n'), 2) << parsed.output;
        // Searching backwards from position 0 can match only there, so this asks whether the
        // output starts with the name.
        EXPECT_EQ(parsed.output.rfind("quorvale: ", 0), 0u) << parsed.output;
        EXPECT_NE(parsed.output.find("\nusage: quorvale"), std::string::npos) << parsed.output;
    }
}

}  // namespace
