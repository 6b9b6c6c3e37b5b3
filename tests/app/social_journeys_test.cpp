// Journeys through the social login with the desktop sandbox: the map's
// offer taken, the day's gems and the friends on the map; a refused login's
// notice from the map's offer and from its level start; and in a round, the
// level start's social button refused and then let through, each dialog
// leading back to the level start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journey_fixture.h"

namespace {

// The desktop sandbox's login: the map's offer to connect, the day's gems, the friends on the map.
TEST_F(JourneyTest, TheMapsOfferToConnectGivesTheDaysGemsAndShowsTheFriends) {
    Run run = play(journey("map_connect_friends.journey"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(only(run, {"dialog", "appEvent"}),
              (std::vector<std::string>{
                  R"("event":"dialog","open":"ConnectFbLayer","tag":65553})",
                  R"("event":"appEvent","name":"event_update_selectlayer_type","data":1})",
                  R"("event":"dialog","open":"FbRewardLayer","tag":16847105})",
                  R"("event":"dialog","close":"ConnectFbLayer","tag":65553})",
                  R"("event":"appEvent","name":"event_update_goals_num"})",
                  R"("event":"appEvent","name":"event_update_facebook_userinfo"})",
                  R"("event":"dialog","close":"FbRewardLayer","tag":16847105})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":65552})",
                  R"("event":"appEvent","name":"event_update_facebook_userinfo"})",  // the map again
              }));
    std::vector<std::string> data = only(run, {"data"});
    auto written = [&](const std::string& key) {
        return std::count_if(data.begin(), data.end(), [&](const std::string& line) {
            return line.find(R"("key":")" + key + R"(")") != std::string::npos;
        });
    };
    EXPECT_EQ(written("setFaceBookLoginTime"), 1);
    EXPECT_NE(std::find(data.begin(), data.end(), R"("event":"data","key":"usergoals","value":5})"),
              data.end());
    EXPECT_NE(
        std::find(run.trace.begin(), run.trace.end(), R"("event":"log","line":"total friends num = 8"})"),
        run.trace.end());
}

// The sandbox refuses logins: the no-connection notice, from the map's offer and from the level start.
TEST_F(JourneyTest, ARefusedLoginSaysThereIsNoConnectionAndTheLevelStartComesBack) {
    Run run = play(journey("map_no_connection.journey"));
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> dialogs = only(run, {"dialog"});
    ASSERT_EQ(dialogs.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(dialogs.begin(), dialogs.begin() + 9),
              (std::vector<std::string>{
                  R"("event":"dialog","open":"ConnectFbLayer","tag":65553})",
                  R"("event":"dialog","open":"NoConnect","tag":65809})",
                  R"("event":"dialog","close":"ConnectFbLayer","tag":65553})",
                  R"("event":"dialog","close":"NoConnect","tag":65809})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
                  R"("event":"dialog","open":"NoConnect","tag":65809})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":65552})",
                  R"("event":"dialog","close":"NoConnect","tag":65809})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
              }));
    // Nothing of a login: no time kept, no gems, no redrawn social button.
    for (const std::string& line : run.trace) {
        EXPECT_EQ(line.find("setFaceBookLoginTime"), std::string::npos) << line;
        EXPECT_EQ(line.find("usergoals"), std::string::npos) << line;
        EXPECT_EQ(line.find("event_update_selectlayer_type"), std::string::npos) << line;
    }
}

// In a round the scene opens the notice and the reward in the level start's place and
// brings the level start back from each.
TEST_F(JourneyTest, InARoundTheLevelStartComesBackAfterTheNoticeAndAfterTheDaysGems) {
    ASSERT_EQ(play(written("data setShouldGuide2 true\n")).status, 0);
    Run run = play(journey("round_social_login.journey"), "--level 2 --seed 11");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> dialogs = only(run, {"dialog"});
    auto from =
        std::find(dialogs.begin(), dialogs.end(), R"("event":"dialog","close":"WinLayer","tag":69633})");
    ASSERT_NE(from, dialogs.end());
    EXPECT_EQ(std::vector<std::string>(from + 1, dialogs.end()),
              (std::vector<std::string>{
                  R"("event":"dialog","open":"NoConnect","tag":269553681})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":269553681})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":269553681})",
                  R"("event":"dialog","close":"NoConnect","tag":269553681})",
                  R"("event":"dialog","open":"FbRewardLayer","tag":286265616})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":269553681})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":269553681})",
                  R"("event":"dialog","close":"FbRewardLayer","tag":286265616})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":269553681})",  // the game ends
              }));
    // The refused login keeps no time; the one let through keeps its time, then the gems come.
    EXPECT_TRUE(inOrder(
        run.trace,
        {
            R"x("event":"log","line":"login ret = 1, msg = sandbox login refused (social.sandboxLoginFails)"})x",
            R"("event":"appEvent","name":"event_update_selectlayer_type","data":1})",
            R"("event":"data","key":"setFaceBookLoginTime","value":11})",
            R"("event":"data","key":"usergoals","value":5})",
            R"("event":"appEvent","name":"event_update_goals_num"})",
        }));
    std::vector<std::string> data = only(run, {"data"});
    EXPECT_EQ(
        std::count_if(data.begin(), data.end(),
                      [](const std::string& line) { return line.find("setFaceBookLoginTime") != line.npos; }),
        2);  // the journey's own and the one login let through
}

}  // namespace
