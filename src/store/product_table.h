// The gem products the host's store sells, by their store ids: the six packs
// of the shop and their five discounted twins of the best-value offer. A
// completed purchase credits the product's gems and adds its price to the
// player's total spend. All are consumable. The order is the table's own:
// an answer is compared with the ids in this order and the first match
// counts.
#pragma once

#include <array>
#include <string_view>

struct StoreProduct {
    const char* id;
    int gems;
    float price;  // what the purchase adds to "1setTotalSpendMoney"
};

inline constexpr std::array<StoreProduct, 11> kStoreProducts{{
    {"com.quorvale.gems25", 25, 0.99f},
    {"com.quorvale.gems80", 80, 2.99f},
    {"com.quorvale.gems135", 135, 4.99f},
    {"com.quorvale.gems275", 275, 9.99f},
    {"com.quorvale.gems575", 575, 19.99f},
    {"com.quorvale.gems1475", 1475, 49.99f},
    {"com.quorvale.gems80.dis", 80, 1.99f},
    {"com.quorvale.gems135.dis", 135, 2.99f},
    {"com.quorvale.gems275.dis", 275, 4.99f},
    {"com.quorvale.gems575.dis", 575, 9.99f},
    {"com.quorvale.gems1475.dis", 1475, 24.99f},
}};

// The product of that id, or null for any other text ("pay_failed" among them).
const StoreProduct* findStoreProduct(std::string_view id);
