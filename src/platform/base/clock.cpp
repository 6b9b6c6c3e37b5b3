/*
 * Reads time from one shared function, which set and freezeAt replace; while it is empty, each
 * call asks the system clock and cuts to whole seconds.
 */
#include "platform/base/clock.h"

#include <chrono>

namespace qv {
namespace {
std::function<int64_t()>& source() {
    static std::function<int64_t()> s;
    return s;
}
}  // namespace

int64_t Clock::nowSeconds() {
    if (source()) return source()();
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::set(std::function<int64_t()> s) {
    source() = std::move(s);
}

void Clock::freezeAt(int64_t seconds) {
    set([seconds] { return seconds; });
}

}  // namespace qv
