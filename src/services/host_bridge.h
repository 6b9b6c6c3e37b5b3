// The game's calls to its host application, as plain functions with C
// linkage. Each applies the game's side of the rule and then asks the
// installed Host (host.h):
// - the advertising gate: a player whose completed purchases total 3.0 or
//   more sees no advertising, so the gated calls (showPopAD, ShowBannerAD,
//   getIsShowNative, isCanShowVedioAd) return at once (queries false);
// - buyItem first clears the count of declined extra-move offers;
// - showNativeAD turns a canvas rectangle into screen pixels.
// Frame-loop thread only. Depends on: Host, UserData, the director's view size.
#pragma once

extern "C" {
void more();
void rate();
// phase 0 when a dialog starts to open, 1 once it is open; placement 22 win, 99 lose, 1 pause.
void showPopAD(int phase, int placement);
void ShowBannerAD();
void HideBannerAD();
void startLevel(int level);
void failLevel(int level);
void finishLevel(int level);
void buyItem(const char* productId);
void showLeaderBoard();
void commitLeaderBoard(int stars, int level);
// Some effects show only when this is above 10.
int getAppLevel();
bool getIsShowNative();
void hideNativeAD();
// A rectangle in canvas units, passed on in screen pixels (truncated) in the order w, h, x, y.
void showNativeAD(float w, float h, float x, float y);
bool isCanShowNewGame();
void showNewGame();
void showVedioAD();
bool isCanShowVedioAd();
void exitgame();
}
