// What the game tells the player about each booster it sells: the name and
// the description the purchase confirmation shows (exactly as written, with
// the trailing blanks of two names and the line breaks), how much the name
// is shrunk to fit, the picture, and the price in gems. In-round boosters
// are 1001 to 1004, pre-round ones 2001 to 2003.
#pragma once

struct BoosterCard {
    const char* name;
    const char* description;
    float nameScale;
    const char* picture;
};

// The card of a booster; null for an id that is not one.
const BoosterCard* boosterCard(int propId);
// 50, 100, 70, 250 for 1001 to 1004; 60 for any other (the pre-round ones).
int boosterPrice(int propId);
