/*
 * Holds the fixed price list and applies a finished purchase to the player data. creditPurchase
 * looks the id up first and writes only when it is found. Lookups return pointers into the
 * constant table, which stay valid for the whole run and are not the caller's to free.
 */
#include "store/product_table.h"

#include <algorithm>
#include <array>
#include <climits>

#include "platform/base/log.h"
#include "services/user_data.h"

namespace {
// Discounted ids credit the same gems for less: 80 gems cost 2.99 or 1.99, and the price listed
// here is what joins the total spend.
constexpr std::array<GemProduct, 11> kProducts{{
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
}  // namespace

std::span<const GemProduct> gemProducts() {
    return kProducts;
}

const GemProduct* findGemProduct(std::string_view productId) {
    auto found = std::find_if(kProducts.begin(), kProducts.end(),
                              [&](const GemProduct& product) { return productId == product.id; });
    return found == kProducts.end() ? nullptr : &*found;
}

bool creditPurchase(std::string_view productId) {
    qv::log("pay ok");
    const GemProduct* product = findGemProduct(productId);
    if (!product) return false;
    UserData* data = UserData::getInstance();
    // A purchase is its gems and its price: a process killed in between must keep both or neither.
    UserData::SaveTogether together;
    int gems = data->getUserGoals();
    // The test subtracts, because adding first could overflow: a balance of INT_MAX - 10 plus 25
    // gems stays at INT_MAX.
    data->setUserGoals(gems > INT_MAX - product->gems ? INT_MAX : gems + product->gems);  // a corrupt balance
    data->setTotalSpendMoney(data->getTotalSpendMoney() + product->price);
    return true;
}
