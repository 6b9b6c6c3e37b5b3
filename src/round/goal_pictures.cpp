/*
 * Maps a goal kind to its frame name with a single switch; the names are string literals, so the
 * pointers stay valid for the whole run and nobody frees them.
 */
#include "round/goal_pictures.h"

#include "board/board_types.h"

namespace goal_pictures {

const char* frameOf(int kind) {
    switch (kind) {
        case COL_ITEMS_GLASS:
            return "game_cell_type_boli2.png";
        case COL_ITEMS_DIAMOND:
            return "diamond.png";
        case COL_ITEMS_SEA_ANIMAL:
            return "sea_animal0.png";
        case COL_ITEMS_RED:
            return "play_red.png";
        case COL_ITEMS_ORANGE:
            return "play_orange.png";
        case COL_ITEMS_GREEN:
            return "play_green.png";
        case COL_ITEMS_BLUE:
            return "play_blue.png";
        case COL_ITEMS_YELLOW:
            return "play_yellow.png";
        case COL_ITEMS_PINK:
            return "play_pink.png";
        // A value with no case above, even one outside the enumeration, gets the star, so the
        // result is never null.
        default:
            return "star.png";
    }
}

}  // namespace goal_pictures
