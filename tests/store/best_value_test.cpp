// The best-value offer: the map's decision (losses, once a day, the 840 s
// window, a clock set backwards), the dialog's countdown and its end, the
// goods and what buying them asks for, close leaving the window running.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/base/clock.h"
#include "platform/io/file_utils.h"
#include "services/user_data.h"
#include "store_fixture.h"

namespace {

constexpr int kOfferTag = 1052689;
constexpr int64_t kNow = 1'800'000'000;  // the harness's frozen clock

UserData* data() {
    return UserData::getInstance();
}

class BestValueTest : public StoreTest {
protected:
    // A window that started `secondsAgo` before now.
    void windowStarted(int64_t secondsAgo) {
        // A negative secondsAgo puts the start after now, which is how a clock set backwards looks
        // to the offer.
        data()->setShouldShowBestValue(true);
        data()->setStartShowBestValue(static_cast<int>(kNow - secondsAgo));
    }
    BestValueLayer* openOffer() { return open(BestValueLayer::create(), kOfferTag, 1000); }
    // Moves the device clock and game time on together.
    void wait(double seconds) {
        // Goes second by second, moving the clock before the game time, so that a countdown tick
        // reads the second it stands for. One big jump would skip the readings in between.
        for (int i = 0; i < seconds; ++i) {
            clock += 1;
            qv::Clock::freezeAt(clock);
            advance(1);
        }
    }

    // Keeps its value between calls of wait(), so successive waits add up.
    int64_t clock = kNow;
};

TEST_F(BestValueTest, TheMapOpensAnOfferForAPlayerWhoKeepsLosingOncePerDay) {
    struct Case {
        int losses;
        bool shownToday;
        bool running;
        bool opens;
    };
    // In order: enough losses, one loss too few, already shown today, and a window still running.
    // The last has nine losses, so the running window alone must hold the new offer back.
    for (Case c : {Case{3, false, false, true}, Case{2, false, false, false}, Case{3, true, false, false},
                   Case{9, false, true, false}}) {
        data()->setLoseTimes(c.losses);
        data()->setShouldShowBestValue(c.running);
        // A start 100 s ago is inside the 840 s window and differs from now, so a rewritten start
        // can be told from an untouched one.
        data()->setStartShowBestValue(static_cast<int>(kNow - 100));
        int opened = 0;
        best_value::MapOffer offer =
            best_value::decideOnMapBuilt(c.shownToday, [&] { return ++opened, true; });
        EXPECT_EQ(opened, c.opens ? 1 : 0) << c.losses << c.shownToday << c.running;
        EXPECT_EQ(offer.due, c.opens);
        // Opening uses up the losses and stamps the start with the current time; a refusal leaves
        // both as they were.
        EXPECT_EQ(data()->getLoseTimes(), c.opens ? 0 : c.losses);
        EXPECT_EQ(data()->getStartShowBestValue(), c.opens ? kNow : kNow - 100);
        EXPECT_EQ(offer.discountBright, c.opens || c.running);
    }
}

TEST_F(BestValueTest, AnOfferThatCannotBeShownKeepsTheDaysChance) {
    data()->setLoseTimes(4);
    data()->setStartShowBestValue(static_cast<int>(kNow - 86400));
    // The opener reports failure. The offer still counts as due, but the flag, the losses and the
    // old start must all read as before, so that a later map can try again.
    best_value::MapOffer offer = best_value::decideOnMapBuilt(false, [] { return false; });
    EXPECT_TRUE(offer.due);
    EXPECT_FALSE(offer.discountBright);
    EXPECT_FALSE(data()->getShouldShowBestValue());
    EXPECT_EQ(data()->getLoseTimes(), 4);
    EXPECT_EQ(data()->getStartShowBestValue(), kNow - 86400);
}

TEST_F(BestValueTest, ARunningWindowEndsAfter840SecondsOrWhenTheClockWentBack) {
    struct Case {
        int64_t secondsAgo;
        bool ended;
    };
    // The limit is inclusive: 840 s still runs and 841 s is over. A start even one second in the
    // future ends the window too.
    for (Case c : {Case{0, false}, Case{840, false}, Case{841, true}, Case{-1, true}, Case{-100, true}}) {
        // One loss is too few for a new offer, yet not zero, so the reset at the window's end can
        // be seen.
        data()->setLoseTimes(1);
        windowStarted(c.secondsAgo);
        best_value::MapOffer offer = best_value::decideOnMapBuilt(true, [] { return true; });
        EXPECT_FALSE(offer.due);
        EXPECT_EQ(offer.ended, c.ended) << c.secondsAgo;
        EXPECT_EQ(offer.discountBright, !c.ended) << c.secondsAgo;
        EXPECT_EQ(data()->getShouldShowBestValue(), !c.ended) << c.secondsAgo;
        EXPECT_EQ(data()->getLoseTimes(), c.ended ? 0 : 1) << c.secondsAgo;
    }
}

TEST_F(BestValueTest, AnOfferJustStartedCountsFromFourteenMinutes) {
    data()->setLoseTimes(3);
    data()->setStartShowBestValue(static_cast<int>(kNow - 86400));  // yesterday's offer
    BestValueLayer* offer = nullptr;
    // The new start has to be stored before the opener runs, because the dialog takes its time
    // from it while opening; yesterday's start would not leave fourteen minutes.
    best_value::decideOnMapBuilt(false, [&] { return (offer = openOffer()) != nullptr; });
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(textOf(offer, "time_text"), "14:00");
}

TEST_F(BestValueTest, TheCountdownReadsTheTimeLeftAndTheOfferEndsTheWindowPast840Seconds) {
    windowStarted(30);
    data()->setLoseTimes(1);
    BestValueLayer* offer = openOffer();
    // 840 - 30 leaves 810 s, which is 13:30.
    EXPECT_EQ(textOf(offer, "time_text"), "13:30");
    wait(1);
    EXPECT_EQ(textOf(offer, "time_text"), "13:29");
    // 30 + 1 + 809 makes exactly 840 s.
    wait(809);
    EXPECT_EQ(textOf(offer, "time_text"), "00:00");  // exactly 840 s: still open
    EXPECT_TRUE(isOpen(offer));
    EXPECT_TRUE(owner->told.empty());
    wait(1);
    EXPECT_EQ(owner->told, std::vector<std::string>{"offer over"});
    // The backdrop goes as soon as the window ends, while the dialog itself needs a moment longer
    // to leave.
    EXPECT_EQ(offer->getChildByTag(PopupLayer::kBackdropTag), nullptr);
    EXPECT_FALSE(data()->getShouldShowBestValue());
    EXPECT_EQ(data()->getLoseTimes(), 0);
    wait(1);
    EXPECT_FALSE(isOpen(offer));
    // Further seconds passed while the dialog was closing, and the owner must not be told again.
    EXPECT_EQ(owner->told.size(), 1u);
}

TEST_F(BestValueTest, WithTheClockSetBeforeTheStartTheOfferReadsZeroAndEndsTheWindow) {
    windowStarted(-100);
    BestValueLayer* offer = openOffer();
    // Plain subtraction would give 840 + 100 = 940 s, or 15:40; the text must show zero instead of
    // more than the full window.
    EXPECT_EQ(textOf(offer, "time_text"), "00:00");
    wait(1);
    EXPECT_EQ(owner->told, std::vector<std::string>{"offer over"});
    EXPECT_FALSE(data()->getShouldShowBestValue());
    advance(0.5);
    EXPECT_FALSE(isOpen(offer));
}

TEST_F(BestValueTest, EachOpeningDrawsGoodsWhoseBuyButtonAsksForTheirProductOnce) {
    windowStarted(60);
    std::set<int> seen;
    for (int i = 0; i < 12; ++i) {
        BestValueLayer* offer = openOffer();
        ASSERT_GE(offer->goods, 1);
        ASSERT_LE(offer->goods, 5);
        seen.insert(offer->goods);
        auto* buy = dynamic_cast<qv::Button*>(offer->findByName("btn_buy"));
        ASSERT_NE(buy, nullptr);
        EXPECT_EQ(buy->getTag(), BestValueLayer::kBuyTag);
        // Drops what earlier rounds recorded, so the comparison sees this tap's request alone.
        host->clear();
        tapNode("btn_buy");
        EXPECT_EQ(host->calls(), std::vector<std::string>{std::string("buyItem(") +
                                                          best_value::productOfGoods(offer->goods) + ")"});
        // Asking to buy does not close the offer.
        EXPECT_TRUE(isOpen(offer));
        // The button is tapped by name alone, so this offer has to be gone before the next one
        // brings its own btn_buy.
        offer->RunMoveEndAction();
        advance(0.5);
    }
    // The goods are drawn and may repeat, so twelve openings are asked for three different ones,
    // not for all five.
    EXPECT_GT(seen.size(), 2u);  // reopening shows other goods
    // The loop compares the request with the same lookup the offer may use; this fixed pair pins
    // the lookup itself.
    EXPECT_STREQ(best_value::productOfGoods(3), "com.quorvale.gems275.dis");
}

TEST_F(BestValueTest, CloseAndTheBackKeyLeaveTheWindowRunning) {
    windowStarted(60);
    BestValueLayer* offer = openOffer();
    tap(scene_lookup::centreOnCanvas(offer->findByName("btn_close")));
    advance(0.5);
    EXPECT_FALSE(isOpen(offer));
    offer = openOffer();
    pressBack();
    EXPECT_TRUE(logged("buy layer"));
    advance(0.5);
    EXPECT_FALSE(isOpen(offer));
    EXPECT_TRUE(owner->told.empty());
    EXPECT_TRUE(data()->getShouldShowBestValue());
    // The start is unchanged as well, so reopening continues the countdown instead of granting a
    // fresh fourteen minutes.
    EXPECT_EQ(data()->getStartShowBestValue(), kNow - 60);
}

TEST_F(BestValueTest, GoodsWithoutTheirBuyButtonOpenNothing) {
    std::filesystem::create_directories(dataDir() + "ui");
    // Which goods are drawn is not known beforehand, so all five layouts are replaced. Each has a
    // button, but under another name, which must not be accepted.
    for (int goods = 1; goods <= 5; ++goods) {
        std::ofstream(dataDir() + "ui/buy_discount_goods_" + std::to_string(goods) + ".json")
            << R"({"root": {"name": "goods", "children": [{"type": "button", "name": "btn_bye", "tag": 158}]}})";
    }
    // The data directory comes first, so its layouts are found before the shipped ones.
    qv::FileUtils::getInstance()->setSearchPaths({dataDir(), "res", "game_ui"});
    EXPECT_EQ(BestValueLayer::create(), nullptr);
    EXPECT_TRUE(logged("has no node 'btn_buy'"));
}

}  // namespace
