/*
 * Credits a reported purchase to the player data and, as a separate step for the caller, makes
 * open dialogs show the new balance.
 */
#include "store/purchase_crediting.h"

#include <climits>

#include "platform/base/log.h"
#include "services/user_data.h"
#include "ui/popup_layer.h"

const StoreProduct* creditPurchase(const std::string& payload) {
    qv::log("pay ok");
    const StoreProduct* product = findStoreProduct(payload);
    if (!product) return nullptr;
    UserData* data = UserData::getInstance();
    UserData::SaveTogether oneSave;  // gems and spend reach the disk together or not at all
    int gems = data->getUserGoals();
    // Compared by subtraction so the sum cannot overflow; the balance stops at INT_MAX.
    data->setUserGoals(gems > INT_MAX - product->gems ? INT_MAX : gems + product->gems);
    data->setTotalSpendMoney(data->getTotalSpendMoney() + product->price);
    return product;
}

void refreshGemDialogs(qv::Node* owner, std::initializer_list<int> dialogTags) {
    if (!owner) return;
    for (int tag : dialogTags) {
        // The cast gives null for an absent child or one that is not a PopupLayer, and that tag is
        // skipped.
        if (auto* dialog = dynamic_cast<PopupLayer*>(owner->getChildByTag(tag))) dialog->updateGoals();
    }
}
