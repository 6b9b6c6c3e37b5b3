// What a purchase answer credits: each product's gems and price, in the
// table's order; nothing for a failure or an id the store does not sell;
// advertising off once the total reaches 3.0.
#include "store/product_table.h"

#include <gtest/gtest.h>

#include "services/user_data.h"
#include "store_fixture.h"

namespace {

UserData* data() {
    return UserData::getInstance();
}

class PurchaseCreditingTest : public StoreTest {};

TEST_F(PurchaseCreditingTest, EveryProductCreditsItsGemsAndItsPrice) {
    struct Case {
        const char* id;
        int gems;
        float price;
    };
    // Six full prices, then five discounted ones. A discount changes the price and not the gems:
    // 80 gems cost 2.99, or 1.99 with the .dis ending.
    for (Case c : {Case{"com.quorvale.gems25", 25, 0.99f}, Case{"com.quorvale.gems80", 80, 2.99f},
                   Case{"com.quorvale.gems135", 135, 4.99f}, Case{"com.quorvale.gems275", 275, 9.99f},
                   Case{"com.quorvale.gems575", 575, 19.99f}, Case{"com.quorvale.gems1475", 1475, 49.99f},
                   Case{"com.quorvale.gems80.dis", 80, 1.99f}, Case{"com.quorvale.gems135.dis", 135, 2.99f},
                   Case{"com.quorvale.gems275.dis", 275, 4.99f}, Case{"com.quorvale.gems575.dis", 575, 9.99f},
                   Case{"com.quorvale.gems1475.dis", 1475, 24.99f}}) {
        // Both values are reset for each product; otherwise the sums would carry over into the
        // next case.
        data()->setUserGoals(10);
        data()->setTotalSpendMoney(0);
        EXPECT_TRUE(creditPurchase(c.id)) << c.id;
        EXPECT_EQ(data()->getUserGoals(), 10 + c.gems) << c.id;
        EXPECT_FLOAT_EQ(data()->getTotalSpendMoney(), c.price) << c.id;
    }
}

TEST_F(PurchaseCreditingTest, AFailureOrAnIdTheStoreDoesNotSellCreditsNothing) {
    data()->setUserGoals(10);
    // Starting from a nonzero total shows that a refusal neither adds to it nor clears it.
    data()->setTotalSpendMoney(1.5f);
    // Ids must match exactly: a trailing space, a missing amount, a missing prefix and a doubled
    // ending are all refused.
    for (const char* payload : {"pay_failed", "", "com.quorvale.gems80 ", "com.quorvale.gems", "gems80",
                                "com.quorvale.gems80.dis.dis"}) {
        EXPECT_FALSE(creditPurchase(payload)) << payload;
    }
    EXPECT_EQ(data()->getUserGoals(), 10);
    EXPECT_FLOAT_EQ(data()->getTotalSpendMoney(), 1.5f);
    EXPECT_TRUE(logged("pay ok"));
}

TEST_F(PurchaseCreditingTest, AdvertisingStopsOnceTheTotalReachesThree) {
    data()->setUserGoals(10);
    creditPurchase("com.quorvale.gems80");
    EXPECT_EQ(data()->getUserGoals(), 90);
    EXPECT_FLOAT_EQ(data()->getTotalSpendMoney(), 2.99f);
    ShowBannerAD();
    EXPECT_TRUE(host->wasCalled("ShowBannerAD"));  // 2.99 is still below

    // 2.99 + 0.99 = 3.98 takes the total past 3.0.
    creditPurchase("com.quorvale.gems25");
    EXPECT_FLOAT_EQ(data()->getTotalSpendMoney(), 3.98f);
    host->clear();
    // The host now says a video is available, so a refusal has to come from the money spent.
    host->canShowVideoAd = true;
    ShowBannerAD();
    EXPECT_FALSE(isCanShowVedioAd());
    EXPECT_TRUE(host->calls().empty());
}

TEST_F(PurchaseCreditingTest, AnAbsurdBalanceStaysAtItsLimitInsteadOfOverflowing) {
    // Only 647 gems fit below the int limit, so adding 1475 would pass it by 828; the balance
    // stops at the limit instead of wrapping to a negative number.
    data()->setUserGoals(2147483000);
    creditPurchase("com.quorvale.gems1475");
    EXPECT_EQ(data()->getUserGoals(), 2147483647);
}

}  // namespace
