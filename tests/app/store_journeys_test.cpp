// Journeys through the store, headless, as `quorvale --script` plays them:
// the map's shop and a purchase that raises the balance on the map; three
// losses and the best-value offer; out of moves with too few gems, the shop
// over the offer of five moves, a purchase and the moves bought; and, the
// gems turned down and the level tried again, the video offer.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "journey_fixture.h"

namespace {

class StoreJourneyTest : public JourneyTest {
protected:
    // The dialogs, host calls, application events and data writes of a run, from the first `from`
    // on, without the host's queries ("get...", "is..."); empty when `from` never comes.
    static std::vector<std::string> flowFrom(const Run& run, const std::string& from) {
        std::vector<std::string> flow = only(run, {"dialog", "host", "appEvent", "data"});
        std::vector<std::string> kept;
        std::copy_if(std::find(flow.begin(), flow.end(), from), flow.end(), std::back_inserter(kept),
                     [](const std::string& line) {
                         return line.find("\"call\":\"get") == line.npos &&
                                line.find("\"call\":\"is") == line.npos;
                     });
        return kept;
    }
    // Joins lists of trace lines.
    static std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> all;
        for (const std::vector<std::string>& part : parts) all.insert(all.end(), part.begin(), part.end());
        return all;
    }
    // A purchase of 80 gems, from the buy button to the open shop's count, by a player who had none.
    const std::vector<std::string> eightyGemsBought = {
        R"("event":"data","key":"deleteAdd5MovesTimes","value":0})",
        R"("event":"host","call":"buyItem","args":["com.quorvale.gems80"]})",
        R"("event":"appEvent","name":"checkpay","data":"com.quorvale.gems80"})",
        R"("event":"data","key":"usergoals","value":80})",
        R"("event":"data","key":"1setTotalSpendMoney","value":2.99})",
        R"("event":"appEvent","name":"event_update_goals_num_of_shop"})",
    };
};

TEST_F(StoreJourneyTest, AfterTurningTheGemsDownAWatchedVideoGivesFiveMovesAndTheRoundGoesOn) {
    ASSERT_EQ(play(written("data setShouldGuide2 true\n")).status, 0);
    Run run = play(journey("round_video_reward.journey"), "--level 2 --seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> flow = only(run, {"dialog", "host", "appEvent", "data"});
    EXPECT_TRUE(
        inOrder(flow, {
                          R"("event":"dialog","open":"BuyLayer","tag":272})",
                          R"("event":"data","key":"deleteAdd5MovesTimes","value":1})",  // turned down
                          R"("event":"dialog","open":"LoseLayer","tag":69889})",
                          R"("event":"dialog","open":"WatchRadioLayer","tag":4369})",  // the next round
                          R"("event":"host","call":"showVedioAD","args":[]})",
                          R"("event":"data","key":"deleteAdd5MovesTimes","value":0})",
                          R"("event":"appEvent","name":"watchvedio"})",
                          R"("event":"dialog","close":"WatchRadioLayer","tag":4369})",
                          R"("event":"data","key":"level2","value":true})",
                      }));
    EXPECT_EQ(std::count(flow.begin(), flow.end(), R"("event":"appEvent","name":"watchvedio"})"), 1);
    EXPECT_EQ(std::count(flow.begin(), flow.end(), R"("event":"dialog","open":"BuyLayer","tag":272})"), 1);
}

TEST_F(StoreJourneyTest, MapToShopToAPurchaseThatRaisesTheBalanceOnTheMap) {
    Run run = play(journey("map_shop_purchase.journey"));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(flowFrom(run, R"("event":"dialog","open":"ShopLayer","tag":16843025})"),
              joined({{R"("event":"dialog","open":"ShopLayer","tag":16843025})"},
                      eightyGemsBought,
                      {R"("event":"appEvent","name":"event_update_goals_num"})",
                       R"("event":"dialog","close":"ShopLayer","tag":16843025})"}}));
}

TEST_F(StoreJourneyTest, ThreeLossesBringTheBestValueOfferWhosePurchaseClosesIt) {
    Run run = play(journey("map_best_value.journey"), "--seed 1800000000");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> flow = only(run, {"dialog", "host", "appEvent", "data"});
    auto has = [&](const std::string& line) {
        return std::find(flow.begin(), flow.end(), line) != flow.end();
    };
    EXPECT_TRUE(has(R"("event":"data","key":"setStartShowBestValue","value":1800000000})"));
    EXPECT_TRUE(has(R"("event":"dialog","open":"BestValueLayer","tag":1052689})"));
    auto bought = std::find_if(flow.begin(), flow.end(), [](const std::string& line) {
        return line.rfind(R"("event":"host","call":"buyItem","args":["com.quorvale.gems)", 0) == 0;
    });
    ASSERT_NE(bought, flow.end());
    std::string product = bought->substr(bought->find("[\"") + 2);
    product = product.substr(0, product.find('"'));
    EXPECT_NE(product.find(".dis"), std::string::npos) << product;
    auto answer =
        std::find(bought, flow.end(), R"("event":"appEvent","name":"checkpay","data":")" + product + "\"}");
    ASSERT_NE(answer, flow.end());
    // The answer closes the offer; the discount button, still bright, opens it again.
    auto dialogs = [](const std::string& line) { return line.rfind(R"("event":"dialog")", 0) == 0; };
    auto closed = std::find_if(answer, flow.end(), dialogs);
    ASSERT_NE(closed, flow.end());
    EXPECT_EQ(*closed, R"("event":"dialog","close":"BestValueLayer","tag":1052689})");
    auto reopened = std::find_if(closed + 1, flow.end(), dialogs);
    ASSERT_NE(reopened, flow.end());
    EXPECT_EQ(*reopened, R"("event":"dialog","open":"BestValueLayer","tag":1052689})");
}

// The player has no gems: the five moves cost 70, so the shop comes first.
TEST_F(StoreJourneyTest, OutOfMovesWithTooFewGemsTheShopSellsThemAndTheMovesBoughtWinTheRound) {
    ASSERT_EQ(play(written("data setShouldGuide2 true\n")).status, 0);
    Run run = play(journey("round_out_of_moves_shop.journey"), "--level 2 --seed 1");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> bought = flowFrom(run, R"("event":"dialog","open":"BuyLayer","tag":272})");
    auto closed =
        std::find(bought.begin(), bought.end(), R"("event":"dialog","close":"BuyLayer","tag":272})");
    ASSERT_NE(closed, bought.end());
    EXPECT_EQ(std::vector<std::string>(bought.begin(), closed + 1),
              joined({{R"("event":"dialog","open":"BuyLayer","tag":272})",
                       R"("event":"dialog","open":"ShopLayer","tag":285282321})"},
                      eightyGemsBought,
                      {R"("event":"dialog","close":"ShopLayer","tag":285282321})",
                       R"("event":"data","key":"usergoals","value":10})",  // 80 less the five moves' 70
                       R"("event":"dialog","close":"BuyLayer","tag":272})"}}));
    // The bought moves play on to the win.
    EXPECT_NE(std::find(closed, bought.end(), R"("event":"data","key":"level2","value":true})"),
              bought.end());
}

}  // namespace
