/*
 * Two generators, each with one shared instance: a 48-bit linear congruential one whose sequence
 * follows from its seed, and one drawing from a standard engine.
 */
#include "platform/base/random.h"

namespace qv {
namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 11;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

Lcg48& Lcg48::shared() {
    static Lcg48 generator;
    return generator;
}

void Lcg48::seed(int64_t seed) {
    // Only the low 32 bits of the seed count.
    state_ = ((static_cast<uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

uint64_t Lcg48::step() {
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return state_;
}

int32_t Lcg48::next() {
    // Keeps the top 31 of 48 bits, so the result is never negative.
    return static_cast<int32_t>(step() >> 17);
}

double Lcg48::nextReal() {
    return static_cast<double>(step()) / static_cast<double>(1ULL << 48);
}

SharedRandom& SharedRandom::shared() {
    static SharedRandom generator;
    return generator;
}

int SharedRandom::uniformInt(int lo, int hi) {
    // An empty or reversed range returns lo without drawing a number.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

float SharedRandom::uniformReal() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(engine_);
}

int SharedRandom::next() {
    return static_cast<int>(engine_() >> 1);
}

}  // namespace qv
