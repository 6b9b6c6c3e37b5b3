// The wall clock, for the few rules that need real time (seeds, calendar
// days, offer windows). Everything else runs on the director's virtual time.
// Injectable, so tests and tools fix "now".
#pragma once

#include <cstdint>
#include <functional>

namespace qv {

class Clock {
public:
    // Seconds since the Unix epoch.
    static int64_t nowSeconds();
    // Replaces the source of time; an empty function restores the system clock.
    static void set(std::function<int64_t()> source);
    // Convenience for tests: a clock frozen at `seconds`.
    static void freezeAt(int64_t seconds);
};

}  // namespace qv
