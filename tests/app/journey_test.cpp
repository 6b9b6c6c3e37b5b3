// Journeys through the real game, headless, as `quorvale --script` plays
// them: the trace of what each flow does, and how a line that does not hold
// (or cannot be read) ends the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/journey_script.h"
#include "journey_fixture.h"

namespace {

TEST_F(JourneyTest, MenuToMapAndBack) {
    Run run = play(journey("menu_to_map.journey"));
    // A journey line that fails gives status 1. Stopping here shows the game's own message instead
    // of a long mismatch between traces.
    ASSERT_EQ(run.status, 0) << run.output;
    // The whole filtered list is compared, so an extra scene or dialog fails the test as surely as
    // a missing one. LoadingShowScene stands between the menu and the map in both directions.
    EXPECT_EQ(only(run, {"scene", "dialog"}), (std::vector<std::string>{
                                                  R"("event":"scene","name":"MainMenuScene"})",
                                                  R"("event":"scene","name":"LoadingShowScene"})",
                                                  R"("event":"scene","name":"MapScene"})",
                                                  R"("event":"dialog","open":"ConnectFbLayer","tag":65553})",
                                                  R"("event":"dialog","close":"ConnectFbLayer","tag":65553})",
                                                  R"("event":"scene","name":"LoadingShowScene"})",
                                                  R"("event":"scene","name":"MainMenuScene"})",
                                              }));
    // A fresh player: the first-run defaults are written once, through the player data.
    std::vector<std::string> data = only(run, {"data"});
    // The size is asserted first because the checks below index up to 9. They go by position, so
    // the order of the first-run writes matters as well as their number.
    ASSERT_EQ(data.size(), 10u);
    EXPECT_EQ(data[0], R"("event":"data","key":"isfirst","value":true})");
    EXPECT_EQ(data[1], R"("event":"data","key":"nextlevel","value":1})");
    EXPECT_EQ(data[9], R"("event":"data","key":"propspecilthree","value":3})");
    // Each press clicked; the menu music started with the menu and again with the map.
    std::vector<std::string> sounds = only(run, {"sound"});
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), R"("event":"sound","file":"sounds/btn_click.ogg"})"),
              3);
    // Three starts match the scenes above: the menu, the map, and the menu again on the way back.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(),
                         R"("event":"sound","file":"sounds/game_menu.ogg","music":true,"loop":true})"),
              3);
}

TEST_F(JourneyTest, FromTheMapThroughTheLevelStartIntoTheRoundAndBackToTheMapWhereItWas) {
    Run run = play(journey("map_level_start.journey"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> flow;
    for (const std::string& line : only(run, {"scene", "dialog", "appEvent"})) {
        // This event is left out of the flow, so the exact list below does not depend on how often
        // or when it is sent. Other application events stay in.
        if (line.find("event_update_user_prop_num") == std::string::npos) flow.push_back(line);
    }
    // SelectReadyLayer and PauseLayer each close before the loading scene that follows them, so a
    // dialog that outlived its scene would break this order.
    EXPECT_EQ(
        flow,
        (std::vector<std::string>{
            R"("event":"scene","name":"MainMenuScene"})", R"("event":"scene","name":"LoadingShowScene"})",
            R"("event":"scene","name":"MapScene"})",
            R"("event":"dialog","open":"ConnectFbLayer","tag":65553})",
            R"("event":"dialog","close":"ConnectFbLayer","tag":65553})",
            R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
            R"("event":"appEvent","name":"event_update_selectlayer_item_type","data":2001})",
            R"("event":"dialog","close":"SelectReadyLayer","tag":65552})",
            R"("event":"scene","name":"LoadingShowScene"})", R"("event":"scene","name":"GameFightScene"})",
            R"("event":"dialog","open":"PauseLayer","tag":65537})",
            R"("event":"dialog","close":"PauseLayer","tag":65537})",
            R"("event":"scene","name":"LoadingShowScene"})", R"("event":"scene","name":"MapScene"})",
            R"("event":"dialog","open":"ConnectFbLayer","tag":65553})",
            R"("event":"dialog","close":"ConnectFbLayer","tag":65553})",  // the game ends
        }));
    std::vector<std::string> saved, boosters;
    // Two keys are picked out of the saved data by text: the map's offset, and the count of the
    // booster that the round uses up.
    for (const std::string& line : only(run, {"data"})) {
        if (line.find("scrollview_posy") != std::string::npos) saved.push_back(line);
        if (line.find(R"("key":"propspecilone")") != std::string::npos) boosters.push_back(line);
    }
    ASSERT_EQ(saved.size(), 1u);  // saved by the tap on level 30, far up the map
    // The pattern has no closing brace, so it matches any value that begins with -1, such as -1 or
    // -1250.5. Offsets go below zero as the map scrolls up.
    EXPECT_NE(saved[0].find(R"("value":-1)"), std::string::npos) << saved[0];
    // Three from the first-run defaults, then one taken off when it landed on the board, by the board alone.
    EXPECT_EQ(boosters, (std::vector<std::string>{R"("event":"data","key":"propspecilone","value":3})",
                                                  R"("event":"data","key":"propspecilone","value":2})"}));
}

// Logged in to the sandbox's social network, whose friends stand at levels 2, 3, 5 and 9.
TEST_F(JourneyTest, ARoundWonFromTheMapOpensTheNextLevelAndMovesThePlayersPictureOn) {
    // The lines expected below include WinLayer, so they hold only for a run whose round is won.
    // The seed belongs with the journey file: changing either one can change the outcome.
    Run run = play(journey("map_round_won.journey"), "--seed 3");
    ASSERT_EQ(run.status, 0) << run.output;
    // Unlike the two journeys above, the map comes up without ConnectFbLayer both times. The
    // SelectReadyLayer at the end is opened on the map after the win.
    EXPECT_EQ(only(run, {"scene", "dialog"}),
              (std::vector<std::string>{
                  R"("event":"scene","name":"MainMenuScene"})",
                  R"("event":"scene","name":"LoadingShowScene"})",
                  R"("event":"scene","name":"MapScene"})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":65552})",
                  R"("event":"scene","name":"LoadingShowScene"})",
                  R"("event":"scene","name":"GameFightScene"})",
                  R"("event":"dialog","open":"WinLayer","tag":69633})",
                  R"("event":"dialog","close":"WinLayer","tag":69633})",
                  R"("event":"scene","name":"LoadingShowScene"})",
                  R"("event":"scene","name":"MapScene"})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":65552})",
              }));
    // The win kept by its dialog and the new score posted, before the map comes back.
    EXPECT_TRUE(
        inOrder(run.trace, {
                               R"("event":"data","key":"level_4","value":1})",
                               R"("event":"data","key":"level4","value":true})",
                               R"("event":"data","key":"nextlevel","value":5})",
                               R"("event":"host","call":"finishLevel","args":[4]})",
                               R"("event":"log","line":"submitScore ret = 0, msg = {\"success\":true}"})",
                               R"("event":"scene","name":"MapScene"})",
                           }));
    // Each tap on a level saves where the map stands: the second, on the map come back, saves the first's.
    std::vector<std::string> saved;
    for (const std::string& line : only(run, {"data"})) {
        if (line.find("scrollview_posy") != std::string::npos) saved.push_back(line);
    }
    ASSERT_EQ(saved.size(), 2u);
    // Equal offsets show that the map came back to the place where it was left, since the second
    // tap saves the offset it finds then.
    EXPECT_EQ(saved[0], saved[1]);
    // Without this check the equality above would also pass for a map that stood at its start both
    // times. The closing brace limits the match to exactly 0.
    EXPECT_EQ(saved[0].find(R"("value":0})"), std::string::npos) << saved[0];
}

TEST_F(JourneyTest, TheBackKeyOnTheMenuEndsTheGameThroughTheHost) {
    Run run = play(journey("menu_back_exit.journey"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> host = only(run, {"host"});
    // `back()` on an empty vector is undefined, so the test must stop here if the host was never
    // called.
    ASSERT_FALSE(host.empty());
    // The exit must be the last host call of the run, while the log line checked next may stand
    // anywhere in the trace.
    EXPECT_EQ(host.back(), R"("event":"host","call":"exitgame","args":[]})");
    EXPECT_NE(std::find(run.trace.begin(), run.trace.end(), R"("event":"log","line":"rate null"})"),
              run.trace.end());
}

TEST_F(JourneyTest, AHostReportArrivesAsTheApplicationEventItCauses) {
    // The three host lines stand for reports from outside the game, and the two data lines write
    // straight to the player data. No --level is given, so all of it happens on the main menu.
    Run run =
        play(written("host pay com.quorvale.gems80\nhost pay-failed\nhost video-done\ndata usergoals 430\n"
                     "data 1setTotalSpendMoney 2.99\n"));
    ASSERT_EQ(run.status, 0) << run.output;
    // The main menu sells nothing: the purchase answers wait for a scene that listens.
    EXPECT_EQ(only(run, {"appEvent"}),
              (std::vector<std::string>{R"("event":"appEvent","name":"watchvedio"})"}));
    std::vector<std::string> logs = only(run, {"log"});
    // A purchase is held under its product id and a failure under `pay_failed`, with an underscore
    // where the script's word has a hyphen.
    for (const char* held : {"com.quorvale.gems80", "pay_failed"}) {
        std::string line = std::string(R"("event":"log","line":"purchase answer )") + held +
                           R"( held until a scene listens"})";
        EXPECT_NE(std::find(logs.begin(), logs.end(), line), logs.end()) << line;
    }
    std::vector<std::string> data = only(run, {"data"});
    // The checks count from the end because other writes, such as the first-run defaults, may come
    // before. The script itself sets only the last two keys, and in the trace 430 stays whole
    // while 2.99 keeps its fraction.
    ASSERT_GE(data.size(), 3u);
    EXPECT_EQ(data[data.size() - 3], R"("event":"data","key":"deleteAdd5MovesTimes","value":0})");
    EXPECT_EQ(data[data.size() - 2], R"("event":"data","key":"usergoals","value":430})");
    EXPECT_EQ(data.back(), R"("event":"data","key":"1setTotalSpendMoney","value":2.99})");
}

TEST_F(JourneyTest, ALineThatDoesNotHoldEndsTheRunAndSaysWhich) {
    Run run = play(written("until MainMenuScene\n# a comment\n\nexpect MapScene\nkey back\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("script line 4: expected a visible node 'MapScene'"), std::string::npos)
        << run.output;

    // The number after the name is the limit in seconds. Nothing here leaves the menu, so the wait
    // runs out.
    run = play(written("until MapScene 0.5\n"));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("script line 1: no visible node 'MapScene' within"), std::string::npos)
        << run.output;

    // The tildes are part of the text the node shows, so the expected text has to carry them too.
    run = play(written("until GameFightScene\nexpect-text level_num ~9~\n"), "--level 2");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("script line 2: 'level_num' shows '~2~', not '~9~'"), std::string::npos)
        << run.output;

    // The back key on the menu ends the game, so even a plain `wait` after it is an error: a
    // journey may not outlast the game it plays.
    run = play(written("key back\nwait 1\n"));  // the game ends before the wait
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("script line 2: the game ended before it"), std::string::npos) << run.output;
}

TEST_F(JourneyTest, ScreenshotsAndSwapsInARoundOpenedByLevel) {
    // Both runs of this test share one data folder, so the flag written by this first run is still
    // there for the second. It is the flag the level 2 tutorial leaves when it is done, and with
    // it set the round starts without the tutorial.
    ASSERT_EQ(play(written("data setShouldGuide2 true\n")).status, 0);  // the swaps are the player's own
    std::string shot = dataDir() + "round.png";
    Run run = play(written("until GameFightScene\nswap 1 1 right\nswap 4 4 up\nscreenshot " + shot + "\n"),
                   "--level 2");
    ASSERT_EQ(run.status, 0) << run.output;
    // With --level the round is the first scene of the trace; neither the menu nor the loading
    // scene comes before it.
    EXPECT_EQ(only(run, {"scene"}).front(), R"("event":"scene","name":"GameFightScene"})");
    std::ifstream png(shot, std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    // A PNG file starts with one byte that is not text and then the letters PNG, hence the step of
    // one. If the file is missing the buffer stays zero and the comparison fails.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

// The first round of each tutorial level: the finger's swap, the touch that
// ends the tutorial, the level kept as guided (and after the third, the gem
// reward, once); started again, the level has no tutorial.
TEST_F(JourneyTest, EachTutorialLevelTeachesItsSwapOnceAndThenPlaysOn) {
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::string number = std::to_string(level);
        Run run = play(journey("tutorial_level" + number + ".journey"), "--level " + number + " --seed 1");
        ASSERT_EQ(run.status, 0) << run.output;
        std::vector<std::string> dialogs = only(run, {"dialog"});
        std::vector<std::string> expected = {R"("event":"dialog","open":"GuideLayer","tag":-1})"};
        // The reward opens while GuideLayer is still open and closes after it, so for level 3 the
        // order is guide open, reward open, guide closed, reward closed.
        if (level == 3) expected.push_back(R"("event":"dialog","open":"GuideRewardLayer","tag":269549825})");
        expected.push_back(R"("event":"dialog","close":"GuideLayer","tag":-1})");
        if (level == 3) expected.push_back(R"("event":"dialog","close":"GuideRewardLayer","tag":269549825})");
        EXPECT_EQ(dialogs, expected);
        std::vector<std::string> data = only(run, {"data"});
        // The list is exact: levels 1 and 2 save the flag with their own number and nothing else,
        // and level 3 adds the reward flag and the 100 it pays. No first-run defaults appear in
        // these runs.
        std::vector<std::string> kept = {"\"event\":\"data\",\"key\":\"setShouldGuide" + number +
                                         "\",\"value\":true}"};
        if (level == 3) {
            kept.push_back(R"("event":"data","key":"setGuideReward","value":true})");
            kept.push_back(R"("event":"data","key":"usergoals","value":100})");
        }
        EXPECT_EQ(data, kept);

        // This run uses the same data folder, so it finds the flag saved just above. The second of
        // waiting gives a tutorial time to appear before its absence is checked.
        Run again =
            play(written("until GameFightScene\nwait 1\nexpect-not GuideLayer\n"), "--level " + number);
        ASSERT_EQ(again.status, 0) << again.output;
        // `expect-not` looks at one moment only; the trace shows that no dialog opened at any time
        // in the run.
        EXPECT_TRUE(only(again, {"dialog"}).empty());
    }
}

// `parseJourney` returns either a problem as text or the list of steps, so the script can be
// tested here without running the game.
TEST(JourneyScriptTest, MistakesAreFoundBeforeTheGameStarts) {
    struct Case {
        const char* line;
        const char* problem;
    };
    // The count in a message leaves out the command itself: `drag 1 2 3` has 3 words. An unknown
    // command such as `fly` gets the same message as a known one with the wrong number of words.
    for (Case c : {Case{"tap", "'tap' with 0 words is not a line a journey has"},
                   Case{"wait soon", "the seconds must be a number, not 'soon'"},
                   Case{"wait -1", "the seconds must not be negative"},
                   Case{"drag 1 2 3", "'drag' with 3 words is not a line a journey has"},
                   Case{"swap 1 x up", "swap needs a row and a column"},
                   Case{"swap 1 2 sideways", "swap goes left, right, up or down, not 'sideways'"},
                   Case{"key home", "the only key is back, not 'home'"},
                   Case{"host pay", "'host' with 1 words is not a line a journey has"},
                   Case{"expect-text moves_num", "'expect-text' with 1 words is not a line a journey has"},
                   Case{"fly away", "'fly' with 1 words is not a line a journey has"}}) {
        auto parsed = parseJourney(std::string("wait 1  # fine\n") + c.line + "\n");
        // `get_if` gives null when the result holds steps instead of a problem, so a mistake that
        // slips through fails the assertion rather than throwing.
        auto* problem = std::get_if<std::string>(&parsed);
        ASSERT_NE(problem, nullptr) << c.line;
        EXPECT_EQ(*problem, std::string("script line 2: ") + c.problem);
    }
    auto parsed =
        parseJourney("tap 10 20\ndrag 1 2 3 4 0.5\nuntil level_3\nhost video-done\ndata music true\n");
    auto* steps = std::get_if<std::vector<JourneyStep>>(&parsed);
    ASSERT_NE(steps, nullptr);
    ASSERT_EQ(steps->size(), 5u);
    // Two numbers after `tap` make it a tap on a point.
    EXPECT_EQ((*steps)[0].kind, JourneyStep::Kind::TapPoint);
    EXPECT_EQ((*steps)[1].seconds, 0.5);
    // With no limit written, `until` takes the default one.
    EXPECT_EQ((*steps)[2].seconds, JourneyStep::kUntilSeconds);
    EXPECT_EQ((*steps)[4].line, 5);
}

}  // namespace
