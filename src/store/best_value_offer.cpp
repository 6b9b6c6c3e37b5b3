/*
 * Decides when the discount window opens and closes, and turns elapsed seconds into the countdown.
 * The state is kept in the player data, so every question is answered from the stored start and
 * the current clock.
 */
#include "store/best_value_offer.h"

#include <climits>
#include <cstdio>

#include "platform/base/clock.h"
#include "services/user_data.h"

namespace best_value {

namespace {
int nowForStore() {
    // The start is stored as an int, so the 64-bit clock is clamped to 0..INT_MAX.
    int64_t now = qv::Clock::nowSeconds();
    return now < 0 ? 0 : now > INT_MAX ? INT_MAX : static_cast<int>(now);
}
}  // namespace

const char* productOfGoods(int goods) {
    if (goods < 1 || goods > static_cast<int>(kGoodsProducts.size())) return nullptr;
    return kGoodsProducts[goods - 1];
}

int64_t secondsIntoWindow() {
    return qv::Clock::nowSeconds() - UserData::getInstance()->getStartShowBestValue();
}

bool hasEnded(int64_t secondsIn) {
    // Exactly 840 seconds still counts as running, though the countdown then reads 00:00.
    return secondsIn < 0 || secondsIn > kWindowSeconds;
}

std::string countdownText(int64_t secondsIn) {
    // 75 seconds in leaves 765, shown as 12:45.
    int64_t left = hasEnded(secondsIn) ? 0 : kWindowSeconds - secondsIn;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(left / 60), static_cast<int>(left % 60));
    return text;
}

void endWindow() {
    UserData* data = UserData::getInstance();
    UserData::SaveTogether oneSave;
    data->setLoseTimes(0);
    data->setShouldShowBestValue(false);
}

MapOffer decideOnMapBuilt(bool shownToday, const std::function<bool()>& openOffer) {
    UserData* data = UserData::getInstance();
    MapOffer offer;
    // Kept so that a failed opening can restore the count; the third loss is the first to qualify.
    const int losses = data->getLoseTimes();
    if (losses > kLossesBeforeOffer && !shownToday && !data->getShouldShowBestValue()) {
        offer.due = true;
        UserData::SaveTogether oneSave;
        const int lastStart = data->getStartShowBestValue();
        data->setShouldShowBestValue(true);
        data->setLoseTimes(0);
        data->setStartShowBestValue(nowForStore());
        if (!openOffer || !openOffer()) {
            data->setShouldShowBestValue(false);
            data->setLoseTimes(losses);
            data->setStartShowBestValue(lastStart);
        }
    }
    // Read again, since the flag may just have been set or put back; after a failed opening only
    // `due` remains true.
    if (data->getShouldShowBestValue()) {
        if (hasEnded(secondsIntoWindow())) {
            endWindow();
            offer.ended = true;
        } else {
            offer.discountBright = true;
        }
    }
    return offer;
}

}  // namespace best_value
