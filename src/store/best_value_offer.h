// The best-value offer's window: a player who keeps losing (more than two
// rounds lost on levels above 10 since the last offer) gets, at most once
// per local calendar day, 14 minutes in which one of five gem packs sells
// at a discount. The window lives only in three stored values
// ("setShouldShowBestValue", "setStartShowBestValue", "losetimes"), so it
// survives leaving the map and restarting the game. Times come from the
// device clock (qv::Clock); a clock that reads before the window's start
// (set backwards) ends the window rather than giving an endless or
// negative countdown. The level map decides with decideOnMapBuilt; the
// offer dialog counts down with the rest. Frame-loop thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace best_value {

inline constexpr int64_t kWindowSeconds = 840;
// "losetimes" above this opens an offer.
inline constexpr int kLossesBeforeOffer = 2;

// The five goods the offer shows, 1 to 5, by their discounted products.
inline constexpr std::array<const char*, 5> kGoodsProducts{
    "com.quorvale.gems80.dis",  "com.quorvale.gems135.dis",  "com.quorvale.gems275.dis",
    "com.quorvale.gems575.dis", "com.quorvale.gems1475.dis",
};
// The discounted product of goods 1 to 5; null for any other number.
const char* productOfGoods(int goods);

// Seconds from the stored start of the window to now.
int64_t secondsIntoWindow();
// Past its 840 s, or before its start (the clock was set back).
bool hasEnded(int64_t secondsIn);
// The time left as "mm:ss" ("00:00" once the window has ended).
std::string countdownText(int64_t secondsIn);
// Closes the window: "losetimes" 0, "setShouldShowBestValue" false.
void endWindow();

// What the level map does with the offer as it is built.
struct MapOffer {
    bool due = false;             // the player was due an offer, shown or not: no other prompt now
    bool discountBright = false;  // a window runs: the discount button shows bright
    bool ended = false;           // a window ran out: the map dims its discount button
};
// With "losetimes" above 2, no offer yet today (`shownToday` is
// GAMEFaceBook::hasShowBestValueToday()) and no window running, a window
// starts now and `openOffer` shows the dialog (the window's values are
// stored first, so the dialog counts from 14:00); when the dialog cannot
// be made (false), the values are put back: the day's offer is kept for
// when it can be shown. A running window that has ended is closed.
MapOffer decideOnMapBuilt(bool shownToday, const std::function<bool()>& openOffer);

}  // namespace best_value
