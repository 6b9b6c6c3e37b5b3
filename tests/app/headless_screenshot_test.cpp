// The built game, run as a player's machine would run it but without a
// display: `quorvale --headless --screenshot FILE --after 0.5` must exit
// cleanly and leave a PNG of the main menu that shows something, not a blank
// screen; so must the round of `--level N`.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "platform/io/image.h"
#include "support/test_support.h"

namespace {

class HeadlessScreenshotTest : public qv::test::EngineTest {
protected:
    // Runs the game headless with `options` and a screenshot after half a second; the exit status.
    int runGame(const std::string& options) {
        std::string command = std::string("\"") + QV_GAME_BINARY +
                              "\" --headless --size 450x800 --screenshot \"" + shot() +
                              "\" --after 0.5 --data \"" + dataDir() + "game-data\" " + options + " > \"" +
                              dataDir() + "out.txt\" 2>&1";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string shot() const { return dataDir() + "shot.png"; }
    std::string output() const {
        std::ifstream in(dataDir() + "out.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The number of colours among every third pixel of every third row.
    std::size_t colourCount() {
        std::optional<qv::Image> image = qv::loadImageFile(shot());
        EXPECT_TRUE(image);
        if (!image) return 0;
        EXPECT_EQ(image->width, 450);
        EXPECT_EQ(image->height, 800);
        std::set<uint32_t> colours;
        for (int y = 0; y < image->height; y += 3) {
            for (int x = 0; x < image->width; x += 3) {
                uint32_t colour = 0;
                std::memcpy(&colour, &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4], 4);
                colours.insert(colour);
            }
        }
        return colours.size();
    }
};

TEST_F(HeadlessScreenshotTest, WritesAPngThatIsNotBlank) {
    ASSERT_EQ(runGame(""), 0) << output();
    ASSERT_TRUE(std::filesystem::exists(shot()));
    // A picture with pictures and text in it has many colours; a blank or single-fill screen has one or two.
    EXPECT_GT(colourCount(), 100u);
}

TEST_F(HeadlessScreenshotTest, TheRoundOfALevel) {
    ASSERT_EQ(runGame("--level 2"), 0) << output();
    EXPECT_GT(colourCount(), 100u);

    EXPECT_EQ(runGame("--level first"), 2);
    EXPECT_NE(output().find("quorvale: --level"), std::string::npos) << output();
}

}  // namespace
