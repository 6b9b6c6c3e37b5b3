// The application object: the canvas it shows, the density rule, the search
// paths, its first scene, the booster choice and the social session it ends, and going to the
// background and back through the desktop window's focus events (music the
// player switched off stays off).
#include "menus/game_application.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/desktop/desktop_runner.h"
#include "platform/render/texture_cache.h"
#include "services/data_factory.h"
#include "services/sound_manager.h"
#include "services/user_data.h"
#include "social/fake_social_agent.h"
#include "social/gamefacebook.h"
#include "ui/height_fit.h"

namespace {

using Call = qv::SilentAudioEngine::Call;

class GameApplicationTest : public GameTest {};

TEST_F(GameApplicationTest, TheCanvasKeepsItsWidthAndTakesItsHeightFromTheScreen) {
    struct Case {
        qv::Size screen;
        float height;
    };
    for (Case c : {Case{{1080, 2160}, 900}, Case{{720, 1280}, 800}, Case{{768, 1024}, 600}}) {
        qv::Director::getInstance()->setFrameSize(c.screen);
        GameApplication app;
        ASSERT_TRUE(app.didFinishLaunching());
        EXPECT_EQ(qv::Director::getInstance()->getVisibleSize(), qv::Size(450, c.height));
        EXPECT_FLOAT_EQ(height_fit::factor(), c.height / 800);
        EXPECT_DOUBLE_EQ(qv::Director::getInstance()->getAnimationInterval(), 1.0 / 60);
        qv::Director::getInstance()->reset();
    }
}

TEST_F(GameApplicationTest, ALowDensityScreenKeepsPicturesInSixteenBits) {
    qv::TextureCache* textures = qv::TextureCache::getInstance();
    struct Case {
        int dpi;
        qv::PixelFormat format;
    };
    for (Case c : {Case{120, qv::PixelFormat::RGBA4444}, Case{160, qv::PixelFormat::RGBA8888}}) {
        textures->setDefaultPixelFormat(qv::PixelFormat::RGBA8888);
        textures->removeAllTextures();
        qv::Director::getInstance()->setScreenDpi(c.dpi);
        GameApplication app;
        ASSERT_TRUE(app.didFinishLaunching());
        EXPECT_TRUE(logged("dpi ===========> " + std::to_string(c.dpi)));
        EXPECT_EQ(textures->getDefaultPixelFormat(), c.format) << c.dpi;
        // A picture loaded now: with four bits a channel, every value is a multiple of 17.
        qv::Texture2D* backdrop = textures->addImage("images/mainmenu_bg.jpg");
        ASSERT_NE(backdrop, nullptr);
        bool steps = std::all_of(backdrop->pixels().begin(), backdrop->pixels().end(),
                                 [](uint8_t v) { return v % 17 == 0; });
        EXPECT_EQ(steps, c.format == qv::PixelFormat::RGBA4444) << c.dpi;
        qv::Director::getInstance()->reset();
    }
}

TEST_F(GameApplicationTest, StartsOnTheMainMenuOrForDesignersInARound) {
    qv::FileUtils::getInstance()->setSearchPaths({});
    {
        GameApplication app;
        ASSERT_TRUE(app.didFinishLaunching());
        EXPECT_EQ(qv::FileUtils::getInstance()->getSearchPaths(),
                  (std::vector<std::string>{"res", "game_ui"}));
        EXPECT_EQ(sceneName(), "MainMenuScene");
    }
    qv::Director::getInstance()->reset();
    GameApplication designer(2);
    ASSERT_TRUE(designer.didFinishLaunching());
    EXPECT_EQ(sceneName(), "GameFightScene");
}

TEST_F(GameApplicationTest, EndingItEndsTheBoosterChoiceAndTheSocialSession) {
    // An agent that says when the session lets it go (its threads would be joined then).
    struct Agent : FakeSocialAgent {
        explicit Agent(bool& ended) : ended_(ended) {}
        ~Agent() override { ended_ = true; }
        bool& ended_;
    };
    bool agentEnded = false;
    {
        GameApplication app;
        DataFactoryC::getInstance()->setSelectedOneInfo(2001, 1);
        GAMEFaceBook::getInstance()->setAgent(std::make_unique<Agent>(agentEnded));
    }
    EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(2001), 0);
    EXPECT_TRUE(agentEnded);
}

// The real desktop loop, headless: the window loses focus and gets it back.
class BackgroundTest : public GameTest {
protected:
    static void pushFocus(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    // Runs the game for a few frames around a focus loss and a return; what the music did meanwhile.
    struct Seen {
        bool playingInBackground = true, stoppedInBackground = false, playingAfter = false;
        double timePassedInBackground = -1;
    };
    Seen focusLostAndBack() {
        Seen seen;
        GameApplication app;
        qv::DesktopOptions options;
        options.headless = true;
        options.dataDir = dataDir();
        int frame = 0;
        double lostAt = 0;
        qv::runDesktop(app, options, "test", [&](qv::RunControl& run) {
            qv::Director* director = qv::Director::getInstance();
            // The desktop loop installs its own audio player; the test looks at whichever plays.
            qv::AudioEngine* player = qv::AudioEngine::getInstance();
            if (frame == 5) pushFocus(SDL_WINDOWEVENT_FOCUS_LOST), lostAt = director->getTotalTime();
            if (frame == 10) {
                seen.playingInBackground = player->isBackgroundMusicPlaying();
                seen.stoppedInBackground = director->isAnimationStopped();
                seen.timePassedInBackground = director->getTotalTime() - lostAt;
                pushFocus(SDL_WINDOWEVENT_FOCUS_GAINED);
            }
            if (frame == 12) seen.playingAfter = player->isBackgroundMusicPlaying();
            if (frame == 12) run.finish(0);
            ++frame;
        });
        return seen;
    }
};

TEST_F(BackgroundTest, MusicPausesInTheBackgroundAndPlaysAgainOnReturn) {
    Seen seen = focusLostAndBack();
    EXPECT_TRUE(seen.stoppedInBackground);
    EXPECT_FALSE(seen.playingInBackground);
    EXPECT_LT(seen.timePassedInBackground, 1.0 / 30);  // the frame of the loss, no more
    EXPECT_TRUE(seen.playingAfter);
}

TEST_F(BackgroundTest, MusicThePlayerSwitchedOffStaysOffOnReturn) {
    UserData::getInstance()->setMusicOff(true);
    Seen seen = focusLostAndBack();
    EXPECT_FALSE(seen.playingInBackground);
    EXPECT_FALSE(seen.playingAfter);
}

}  // namespace
