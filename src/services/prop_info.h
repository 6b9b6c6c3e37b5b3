// Booster counts (or selection flags), one per booster id: 1001 to 1004 are
// used during a round, 2001 to 2003 before it. Every operation that takes a
// booster id accepts exactly these seven; any other id has no slot.
#pragma once

struct PropInfo {
    int propone = 0;          // 1001
    int proptwo = 0;          // 1002
    int propthree = 0;        // 1003
    int propfour = 0;         // 1004: five extra moves
    int propspecilone = 0;    // 2001
    int propspeciltwo = 0;    // 2002
    int propspecilthree = 0;  // 2003

    // The slot of booster `id`, or null for an id outside the seven.
    int* forId(int id);
    const int* forId(int id) const { return const_cast<PropInfo*>(this)->forId(id); }

    bool operator==(const PropInfo&) const = default;
};

// The store key of booster `id` ("propone" ... "propspecilthree"), or null.
const char* propKeyForId(int id);
// The seven ids in field order.
inline constexpr int kPropIds[] = {1001, 1002, 1003, 1004, 2001, 2002, 2003};
