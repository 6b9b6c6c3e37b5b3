// Board scrolling. Not here yet (the scrolling work completes this file):
// the opening pan of a tall level and the scroll down when no hidden
// diamond is left in view. Until then a tall level stays on its top rows.
#include "board/board_layer.h"

// Not yet: the decision to scroll, and the scroll.
void BoardLayer::mapMoveActionOnDiamond() {}
