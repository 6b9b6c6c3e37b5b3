// What a purchase answer ("checkpay") gives the player, in one place for
// every scene that listens for it: the level map and the round each call
// creditPurchase from their own listener and then refresh the gem counters
// they show. The advertising gate (host_bridge.h) reads the total spend, so
// advertising stops by itself once the total reaches 3.0.
#pragma once

#include <initializer_list>
#include <string>

#include "store/product_table.h"

namespace qv {
class Node;
}

// Tells the open shop that the balance changed.
inline constexpr const char* kShopGemsChangedEvent = "event_update_goals_num_of_shop";

// Writes "pay ok", then credits the first product of the table whose id is
// `payload`: its gems to "usergoals" and its price to "1setTotalSpendMoney",
// saved together. "pay_failed" and ids the table does not know credit
// nothing (null).
const StoreProduct* creditPurchase(const std::string& payload);

// Asks each dialog of `owner` tagged so, if one is open, to show the new balance (its updateGoals()).
void refreshGemDialogs(qv::Node* owner, std::initializer_list<int> dialogTags);
