// What the store sells: every product id the host sells, the gems it
// credits and the price added to the player's total spend (which switches
// advertising off at 3.0, through the host bridge's gate). The shop sells
// the first six, the best-value offer the discounted five. All are
// consumable. A finished purchase is credited here, in one place, by
// whichever scene's purchase listener hears it ("checkpay"): the level map
// or the round. Depends on the player data.
#pragma once

#include <span>
#include <string_view>

struct GemProduct {
    const char* id;
    int gems;
    float price;
};

// In the order purchases are compared against: the first match counts.
std::span<const GemProduct> gemProducts();

// The product of that id; null for "pay_failed" and any id the store does not sell.
const GemProduct* findGemProduct(std::string_view productId);

// A purchase the host reported: logs "pay ok", then credits the product's
// gems and adds its price to the total spend, saved together. False, with
// nothing credited, for "pay_failed" or an unknown id.
bool creditPurchase(std::string_view productId);
