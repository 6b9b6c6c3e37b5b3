// Boosters on the board. Here so far: the start of the round once the
// opening pan has ended. Not here yet (the boosters work completes this
// file): the events that choose and apply a booster, the tip marker that
// shows the chosen target, and the pre-round boosters flying in.
#include "board/board_layer.h"

// Not yet: the marker over the picked target.
void BoardLayer::updataUserItemTip(int, bool) {}

// Not yet: the pre-round boosters chosen in the level-start dialog fly in
// and the round begins when the first lands. Until then it begins at once.
void BoardLayer::cbGameStartAction() {
    isGameStart = true;
    startRoundTimers();
}
