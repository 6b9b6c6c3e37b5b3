/*
 * Ties each booster id to its store key and its PropInfo field in one table, so that forId and
 * propKeyForId search the same rows and agree on which ids exist.
 */
#include "services/prop_info.h"

namespace {
struct Slot {
    int id;
    const char* key;
    int PropInfo::*field;
};
constexpr Slot kSlots[] = {
    {1001, "propone", &PropInfo::propone},
    {1002, "proptwo", &PropInfo::proptwo},
    {1003, "propthree", &PropInfo::propthree},
    {1004, "propfour", &PropInfo::propfour},
    {2001, "propspecilone", &PropInfo::propspecilone},
    {2002, "propspeciltwo", &PropInfo::propspeciltwo},
    {2003, "propspecilthree", &PropInfo::propspecilthree},
};

const Slot* slotFor(int id) {
    for (const Slot& s : kSlots) {
        if (s.id == id) return &s;
    }
    return nullptr;
}
}  // namespace

int* PropInfo::forId(int id) {
    const Slot* s = slotFor(id);
    // Points into this object: a write through it changes the count, and the pointer is good only
    // as long as the PropInfo lives.
    return s ? &(this->*(s->field)) : nullptr;
}

const char* propKeyForId(int id) {
    const Slot* s = slotFor(id);
    return s ? s->key : nullptr;
}
