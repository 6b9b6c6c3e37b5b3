/*
 * Answers both lookups from one constant table, which find scans by id. They differ only on a
 * miss: the card comes back null, so callers must check it, while the price falls back to a
 * default. Card pointers lead into the table itself and stay valid for the whole run.
 */
#include "round/booster_catalog.h"

namespace {
// Shared by the rows 1002 and 2001, so a change of wording reaches both.
constexpr const char* kRowAndColumn = "ROW & COLUMN BLASTER ";
constexpr const char* kRowAndColumnText = "Crush the row & column elements on \nthe screen.";
constexpr const char* kBomb = "BOMB BLASTER";
constexpr const char* kBombText = "Crush the elements around the \ntarget.";

struct Entry {
    int propId;
    int price;
    BoosterCard card;
};

constexpr Entry kBoosters[] = {
    {1001,
     50,
     {"HAMMER BLASTER ", "Remove any charm or obstacle from \nthe screen.", 1,
      "images/item_neibu_icon_1.png"}},
    {1002, 100, {kRowAndColumn, kRowAndColumnText, 0.7f, "images/item_neibu_icon_2.png"}},
    {1003, 70, {kBomb, kBombText, 1, "images/item_neibu_icon_3.png"}},
    {1004, 250, {"EXTRA MOVES", "Get 5 extra moves.", 1, "images/item_neibu_icon_4.png"}},
    {2001, 60, {kRowAndColumn, kRowAndColumnText, 0.7f, "images/item_waibu_icon_1.png"}},
    {2002, 60, {kBomb, kBombText, 1, "images/item_waibu_icon_2.png"}},
    {2003,
     60,
     {"COLOR BOMB BLASTER", "Destroys all the same color candies \non the screen.", 0.7f,
      "images/item_waibu_icon_3.png"}},
};
// An unlisted id such as 2004 costs this; 2001 to 2003 take the 60 in their own rows.
constexpr int kPreRoundPrice = 60;

const Entry* find(int propId) {
    for (const Entry& entry : kBoosters) {
        if (entry.propId == propId) return &entry;
    }
    return nullptr;
}
}  // namespace

const BoosterCard* boosterCard(int propId) {
    const Entry* entry = find(propId);
    return entry ? &entry->card : nullptr;
}

int boosterPrice(int propId) {
    const Entry* entry = find(propId);
    return entry ? entry->price : kPreRoundPrice;
}
