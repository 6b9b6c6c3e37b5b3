// The built game, run as a player's machine would run it but without a
// display: `quorvale --headless --screenshot FILE --after 0.5` must exit
// cleanly and leave a PNG that shows something, not a blank screen.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "support/test_support.h"

namespace {

class HeadlessScreenshotTest : public qv::test::EngineTest {};

TEST_F(HeadlessScreenshotTest, WritesAPngThatIsNotBlank) {
    std::string shot = dataDir() + "shot.png";
    std::string command = std::string("\"") + QV_GAME_BINARY +
                          "\" --headless --size 450x800 --screenshot \"" + shot + "\" --after 0.5 --data \"" +
                          dataDir() + "game-data\" > \"" + dataDir() + "out.txt\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    ASSERT_TRUE(std::filesystem::exists(shot));

    SDL_Surface* loaded = IMG_Load(shot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 450);
    EXPECT_EQ(rgba->h, 800);
    std::set<uint32_t> colours;
    for (int y = 0; y < rgba->h; y += 3) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
        for (int x = 0; x < rgba->w; x += 3) colours.insert(row[x]);
    }
    SDL_FreeSurface(rgba);
    // A picture with pictures and text in it has many colours; a blank or single-fill screen has one or two.
    EXPECT_GT(colours.size(), 100u);
}

}  // namespace
