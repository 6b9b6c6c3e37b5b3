// The built game, run as a player's machine would run it but without a
// display: `quorvale --headless --screenshot FILE --after 0.5` must exit
// cleanly and leave a PNG of the main menu that shows something, not a blank
// screen; so must the round of `--level N`.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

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
        SDL_Surface* loaded = IMG_Load(shot().c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded) return 0;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        EXPECT_EQ(rgba->w, 450);
        EXPECT_EQ(rgba->h, 800);
        std::set<uint32_t> colours;
        for (int y = 0; y < rgba->h; y += 3) {
            const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) +
                                                                y * rgba->pitch);
            for (int x = 0; x < rgba->w; x += 3) colours.insert(row[x]);
        }
        SDL_FreeSurface(rgba);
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
