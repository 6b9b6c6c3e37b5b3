// Boosters on the board. Not here yet (the boosters work completes this
// file): the events that choose and apply a booster, the tip marker that
// shows the chosen target, and the pre-round boosters.
#include "board/board_layer.h"

// Not yet: the marker over the picked target.
void BoardLayer::updataUserItemTip(int, bool) {}
