// The board's shared vocabulary: what a cell holds, the special pieces, why
// a cell goes, drag directions, goal kinds, the kinds of blocks the board
// makes, and the small records of a level (its nine numbers, one goal, one
// spawn point). The values are fixed: level files and the game's other
// screens rely on them. Depends on nothing.
#pragma once

// What a cell is. `eleType` uses 1–18 (for gems the colour, which is what
// lines compare); `specilElement` uses 8 and 11–21 for the cell's extra role.
enum ELE_TYPE {
    ELE_NONE = 0,
    ELE_RED = 1,
    ELE_YELLOW = 2,
    ELE_GREEN = 3,
    ELE_BLUE = 4,
    ELE_ORANGE = 5,
    ELE_PINK = 6,
    ELE_COLOR7 = 7,  // a seventh gem colour, never one of a level's colours
    ELE_BOMB = 8,    // countdown bomb (as a role)
    ELE_GAP2 = 9,    // invisible placeholder for a slot the fall left empty
    ELE_HYPERCUBE = 10,
    ELE_STAR = 11,
    ELE_LEAF = 12,
    ELE_GLASS = 13,
    ELE_GAP = 14,  // hole: not part of the playing field
    ELE_VIRUS = 15,
    ELE_VIRUS_MAKER = 16,
    ELE_CLOUD = 17,
    ELE_STONE = 18,
    ELE_LOCK = 19,       // as a role: the lock picture was added
    ELE_GAP2_MARK = 20,  // as a role: the cell is a placeholder
    ELE_NORMAL = 21,     // as a role: nothing special
};

enum GemCellModifier {
    MODIFIER_NONE = 0,
    MODIFIER_EXPLOSIVE = 1,      // clears the 3 × 3 block around it
    MODIFIER_ROW_REMOVE = 2,     // clears its row
    MODIFIER_COLUMN_REMOVE = 3,  // clears its column
    MODIFIER_HYPERCUBE = 4,      // colour bomb
};

// Why a cell is removed; selects its points.
enum GemCellRemoveType {
    REMOVE_MATCH = 0,  // matched in the first wave after a player swap
    REMOVE_EXPLOSIVE = 1,
    REMOVE_ROW = 2,
    REMOVE_COLUMN = 3,
    REMOVE_HYPERCUBE = 4,
    REMOVE_DEFAULT = 5,  // matched in a later wave
};

enum DragDirection {
    DRAG_NONE = 0,
    DRAG_LEFT = 1,   // towards column − 1
    DRAG_RIGHT = 2,  // column + 1
    DRAG_UP = 3,     // row + 1
    DRAG_DOWN = 4,   // row − 1
};

// Goal kinds: the N of the level properties "num1" … "num10".
enum COL_ITEMS_TYPE {
    COL_ITEMS_STAR = 1,
    COL_ITEMS_GLASS = 2,
    COL_ITEMS_DIAMOND = 3,
    COL_ITEMS_SEA_ANIMAL = 4,
    COL_ITEMS_RED = 5,
    COL_ITEMS_ORANGE = 6,
    COL_ITEMS_GREEN = 7,
    COL_ITEMS_BLUE = 8,
    COL_ITEMS_YELLOW = 9,
    COL_ITEMS_PINK = 10,
};

// Blocks the board creates with `createSpecilBlock`.
enum SPE_ELE {
    SPE_GAP = 1,
    SPE_VIRUS = 2,
    SPE_STONE = 3,
    SPE_NORMAL = 4,
    SPE_LOCK = 5,
    SPE_VIRUS_MAKER = 6,
    SPE_LEAF = 7,
    SPE_STAR = 8,
    SPE_CLOUD = 10,
    SPE_GAP2 = 12,
    SPE_GLASS = 13,
};

// The nine numbers of a level, in the order the display and the dialogs expect.
struct ConfigMapItem {
    int moves = 0;
    int moveType = 0;  // 0: falling gems may drop through holes
    int scoreOne = 0;
    int scoreTwo = 0;
    int scoreThree = 0;
    int scoreMax = 0;
    int row = 0;  // rows visible at once (a 0 in the file reads as 9)
    int colorNum = 0;
    int stars = 0;
    bool operator==(const ConfigMapItem&) const = default;
};

// One goal: its kind and how many are still to collect.
struct CollectItem {
    COL_ITEMS_TYPE type = COL_ITEMS_STAR;
    int count = 0;
    bool operator==(const CollectItem&) const = default;
};

// Where new cells enter a column.
struct CreatCellPosData {
    int index = 0;                    // board index of the spawn slot
    int count = 1;                    // stack height of cells spawned here in one fall pass
    ELE_TYPE lastEleType = ELE_NONE;  // colour of the last cell spawned here
};
