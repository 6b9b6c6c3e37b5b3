// Journeys through rounds of shipped levels, as a player plays them with
// scripted swaps: a win kept by its dialog and followed to the next level's
// round, five more moves bought and the round won, the offer turned down
// and the lose dialog closed or tried again, the pause and its switches,
// the rate prompt over a win, two pre-round boosters ticked in the round's
// level-start dialog landing on the next round, and boosters bought on the
// map and in a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "journey_fixture.h"

namespace {

// Each test plays a scripted journey and then reads its trace. Where the whole list is compared,
// an extra event fails the test; inOrder() lets other events stand between the ones it names.
class RoundJourneyTest : public JourneyTest {
protected:
    // The journey through the round of `level` dealt by `seed`, with the tutorial of levels 1 to 3 done.
    Run playRound(const std::string& name, int level, int seed) {
        // The tutorial flag is written by a run of its own, which works because the player's data
        // outlives a run. Without it a tutorial could open over the board and the scripted swaps
        // would miss.
        EXPECT_EQ(play(written("data setShouldGuide" + std::to_string(level) + " true\n")).status, 0);
        // The swaps in a journey fit one board only, so its level and seed belong to the script:
        // change either and the journey has to be written anew.
        Run run = play(journey(name), "--level " + std::to_string(level) + " --seed " + std::to_string(seed));
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function that returns a Run.
        EXPECT_EQ(run.status, 0) << run.output;
        return run;
    }
    // Leaves only scenes and dialogs, few enough to compare as a complete list.
    static std::vector<std::string> flow(const Run& run) { return only(run, {"scene", "dialog"}); }
};

// The result has to be stored and reported before WinLayer opens, so a player who quits at the
// dialog keeps the win. For level 2 that means level2 set to true, nextlevel at 2 + 1 = 3 and the
// host told that level 2 is finished; startLevel for 3 comes only after the dialog.
TEST_F(RoundJourneyTest, TheWinIsKeptByItsDialogAndNextLeadsIntoTheRoundOfTheNextLevel) {
    Run run = playRound("round_won.journey", 2, 11);
    // SelectReadyLayer opens before WinLayer closes, so the win dialog is still there while the
    // next one comes in. The new round is reached through LoadingShowScene.
    EXPECT_EQ(flow(run),
              (std::vector<std::string>{
                  R"("event":"scene","name":"GameFightScene"})",
                  R"("event":"dialog","open":"WinLayer","tag":69633})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":269553681})",
                  R"("event":"dialog","close":"WinLayer","tag":69633})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":269553681})",
                  R"("event":"scene","name":"LoadingShowScene"})",
                  R"("event":"scene","name":"GameFightScene"})",
                  R"("event":"dialog","open":"GuideLayer","tag":-1})",  // level 3 begins with its tutorial
                  R"("event":"dialog","close":"GuideLayer","tag":-1})",
              }));
    // The bonus, the win, what is kept of it before the dialog shows, and the host told.
    EXPECT_TRUE(inOrder(run.trace, {
                                       R"("event":"sound","file":"sounds/bonus_time3.ogg"})",
                                       R"("event":"sound","file":"sounds/game_win.ogg"})",
                                       R"("event":"data","key":"setRateTimes","value":1})",
                                       R"("event":"data","key":"level_2","value":2})",
                                       R"("event":"data","key":"level2","value":true})",
                                       R"("event":"data","key":"nextlevel","value":3})",
                                       R"("event":"host","call":"commitLeaderBoard","args":[2,2]})",
                                       R"("event":"host","call":"finishLevel","args":[2]})",
                                       R"("event":"dialog","open":"WinLayer","tag":69633})",
                                       R"("event":"host","call":"startLevel","args":[3]})",
                                   }));
}

// The balance goes from 70 to 0, the price of the moves, while BuyLayer is still open. The win
// must then be stored as in any other round, which shows that the purchase resumed the same round.
TEST_F(RoundJourneyTest, FiveMoreMovesBoughtForSeventyGemsLetTheRoundBeWon) {
    // Seed 1 deals the board that this script runs out of moves on; the lost and the retried round
    // below use the same level and seed with other scripts.
    Run run = playRound("round_out_of_moves.journey", 2, 1);
    EXPECT_TRUE(inOrder(run.trace, {
                                       R"("event":"host","call":"startLevel","args":[2]})",
                                       R"("event":"dialog","open":"BuyLayer","tag":272})",
                                       R"("event":"data","key":"usergoals","value":70})",
                                       R"("event":"data","key":"usergoals","value":0})",
                                       R"("event":"dialog","close":"BuyLayer","tag":272})",
                                       R"("event":"data","key":"level2","value":true})",
                                       R"("event":"dialog","open":"WinLayer","tag":69633})",
                                   }));
}

// Turning the offer down is counted and the host told of the failed level, in that order, before
// the losing sound is heard.
TEST_F(RoundJourneyTest, TheOfferTurnedDownLosesTheRoundAndTheLoseDialogClosesToTheMap) {
    Run run = playRound("round_lost.journey", 2, 1);
    // LoseLayer opens before BuyLayer is gone, so the two overlap for a moment. Leaving for the
    // map also goes through LoadingShowScene.
    EXPECT_EQ(flow(run), (std::vector<std::string>{
                             R"("event":"scene","name":"GameFightScene"})",
                             R"("event":"dialog","open":"BuyLayer","tag":272})",
                             R"("event":"dialog","open":"LoseLayer","tag":69889})",
                             R"("event":"dialog","close":"BuyLayer","tag":272})",
                             R"("event":"dialog","close":"LoseLayer","tag":69889})",
                             R"("event":"scene","name":"LoadingShowScene"})",
                             R"("event":"scene","name":"MapScene"})",
                         }));
    // The host's showPopAD is called twice around the loss, with 0 and then 1 as its first
    // argument and 99 as the second both times.
    EXPECT_TRUE(inOrder(run.trace, {
                                       R"("event":"data","key":"deleteAdd5MovesTimes","value":1})",
                                       R"("event":"host","call":"showPopAD","args":[0,99]})",
                                       R"("event":"host","call":"failLevel","args":[2]})",
                                       R"("event":"sound","file":"sounds/game_lose.ogg"})",
                                       R"("event":"host","call":"showPopAD","args":[1,99]})",
                                   }));
}

// The way back into the round is through the level-start dialog, which opens over LoseLayer as it
// does over a won round's WinLayer.
TEST_F(RoundJourneyTest, FromTheLoseDialogTheLevelIsTriedAgain) {
    Run run = playRound("round_lose_retry.journey", 2, 1);
    // Only the part from the lose dialog on is asked for; how the round was lost is covered by the
    // test above.
    EXPECT_TRUE(inOrder(flow(run), {
                                       R"("event":"dialog","open":"LoseLayer","tag":69889})",
                                       R"("event":"dialog","open":"SelectReadyLayer","tag":269553681})",
                                       R"("event":"dialog","close":"LoseLayer","tag":69889})",
                                       R"("event":"scene","name":"LoadingShowScene"})",
                                       R"("event":"scene","name":"GameFightScene"})",
                                   }));
    std::vector<std::string> host = only(run, {"host"});
    // Exactly two: one for the first round and one for the retry, both for level 2. A count is
    // needed because inOrder() would not notice a third.
    EXPECT_EQ(std::count(host.begin(), host.end(), R"("event":"host","call":"startLevel","args":[2]})"), 2);
}

// The round is paused twice: the first PauseLayer closes back into the round, with no scene in
// between, and the second one leads home to the map.
TEST_F(RoundJourneyTest, ThePauseStopsTheRoundTakesTheSwitchesResumesAndGoesHome) {
    Run run = playRound("round_paused.journey", 2, 11);
    // As the whole list is compared, a scene loaded between the two pauses would show that
    // resuming had restarted the round.
    EXPECT_EQ(flow(run), (std::vector<std::string>{
                             R"("event":"scene","name":"GameFightScene"})",
                             R"("event":"dialog","open":"PauseLayer","tag":65537})",
                             R"("event":"dialog","close":"PauseLayer","tag":65537})",
                             R"("event":"dialog","open":"PauseLayer","tag":65537})",
                             R"("event":"dialog","close":"PauseLayer","tag":65537})",
                             R"("event":"scene","name":"LoadingShowScene"})",
                             R"("event":"scene","name":"MapScene"})",
                         }));
    // The switch is checked by the value it stores under "sound", not by what is heard.
    EXPECT_TRUE(inOrder(run.trace, {
                                       R"("event":"host","call":"showPopAD","args":[0,1]})",
                                       R"("event":"host","call":"showPopAD","args":[1,1]})",
                                       R"("event":"data","key":"sound","value":true})",
                                   }));
}

// The counter is stored as 3 and set back to 0 before WinLayer opens, so the count starts over
// whatever the player answers. RateLayer then opens after WinLayer, and the host is asked to rate
// before the prompt closes.
TEST_F(RoundJourneyTest, TheRatePromptComesOverTheThirdCountedWinAboveLevelThree) {
    // Level 5 lies above the limit of 3 that the prompt needs.
    Run run = playRound("round_rate_prompt.journey", 5, 3);
    EXPECT_TRUE(inOrder(run.trace, {
                                       R"("event":"data","key":"setRateTimes","value":3})",
                                       R"("event":"data","key":"setRateTimes","value":0})",
                                       R"("event":"dialog","open":"WinLayer","tag":69633})",
                                       R"("event":"host","call":"showPopAD","args":[1,22]})",
                                       R"("event":"dialog","open":"RateLayer","tag":-1})",
                                       R"("event":"host","call":"rate","args":[]})",
                                       R"("event":"dialog","close":"RateLayer","tag":-1})",
                                   }));
}

// Ticking a booster only marks it; the counts change after the next round has begun. Two are
// ticked to show that the second does not replace the first.
TEST_F(RoundJourneyTest, TwoBoostersTickedInTheRoundsLevelStartBothLandOnTheNextRound) {
    // Marks the guides of both boosters as done, in a run of its own as playRound() does for the
    // tutorial. ASSERT can be used here, since a test body returns nothing.
    ASSERT_EQ(play(written("data propspecilone_guide true\ndata propspeciltwo_guide true\n")).status, 0);
    Run run = playRound("round_two_boosters.journey", 20, 5);
    // The level-start dialog is opened from the pause, so the round is left without a win or a
    // loss. SelectReadyLayer has to be open before PauseLayer closes.
    EXPECT_EQ(only(run, {"scene", "dialog"}),
              (std::vector<std::string>{
                  R"("event":"scene","name":"GameFightScene"})",
                  R"("event":"dialog","open":"PauseLayer","tag":65537})",
                  R"("event":"dialog","open":"SelectReadyLayer","tag":269553681})",
                  R"("event":"dialog","close":"PauseLayer","tag":65537})",
                  R"("event":"dialog","close":"SelectReadyLayer","tag":269553681})",
                  R"("event":"scene","name":"LoadingShowScene"})",
                  R"("event":"scene","name":"GameFightScene"})",
              }));
    // Both ticked, then both taken off their counts as they land on the new round's board.
    EXPECT_TRUE(inOrder(run.trace,
                        {
                            R"("event":"appEvent","name":"event_update_selectlayer_item_type","data":2001})",
                            R"("event":"appEvent","name":"event_update_selectlayer_item_type","data":2002})",
                            R"("event":"host","call":"startLevel","args":[20]})",
                            R"("event":"data","key":"propspecilone","value":2})",
                            R"("event":"data","key":"propspeciltwo","value":2})",
                        }));
}

// Buys one booster on the map and one in the round with the same dialog class. Played without a
// level or a seed on the command line, as the script starts on the map and enters the round from
// there.
TEST_F(RoundJourneyTest, BoostersAreBoughtForGemsOnTheMapAndInTheRound) {
    Run run = play(journey("booster_purchase.journey"));
    // Stops here if the run failed, showing its output, instead of comparing a trace that broke
    // off.
    ASSERT_EQ(run.status, 0) << run.output;
    // The tags tell the places apart: ConfirmBuyProp is 269488400 on the map and 286330897 in the
    // round, and SelectReadyLayer is 65552 on the map but 269553681 when a round opens it. On the
    // map each purchase is followed by the level-start dialog again; in the round only the
    // purchase itself opens and closes.
    EXPECT_TRUE(inOrder(flow(run), {
                                       R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
                                       R"("event":"dialog","open":"ConfirmBuyProp","tag":269488400})",
                                       R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
                                       R"("event":"dialog","close":"ConfirmBuyProp","tag":269488400})",
                                       R"("event":"dialog","open":"ConfirmBuyProp","tag":269488400})",
                                       R"("event":"dialog","open":"SelectReadyLayer","tag":65552})",
                                       R"("event":"scene","name":"GameFightScene"})",
                                       R"("event":"dialog","open":"ConfirmBuyProp","tag":286330897})",
                                       R"("event":"dialog","close":"ConfirmBuyProp","tag":286330897})",
                                   }));
    // In both purchases the new balance is stored before the booster's count, 110 before
    // propspecilone and 10 before proptwo. Only data events are passed in, which keeps the two
    // pairs easy to read when the check fails.
    EXPECT_TRUE(inOrder(only(run, {"data"}), {
                                                 R"("event":"data","key":"usergoals","value":110})",
                                                 R"("event":"data","key":"propspecilone","value":3})",
                                                 R"("event":"data","key":"usergoals","value":10})",
                                                 R"("event":"data","key":"proptwo","value":3})",
                                             }));
}

}  // namespace
