// The game's two random sources, both seedable so that tests and tools
// replay exactly:
// - Lcg48: the classic 48-bit linear congruential generator (multiplier
//   0x5DEECE66D, increment 11, seeded like POSIX srand48) used for colours
//   and the initial fill;
// - SharedRandom: the process-wide generator behind every other random draw
//   (hints, shuffles, random targets).
// Both belong to the frame-loop thread.
#pragma once

#include <cstdint>
#include <random>

namespace qv {

class Lcg48 {
public:
    static Lcg48& shared();

    // srand48: the high 32 bits of the state are the seed's low 32 bits, the low 16 are 0x330E.
    void seed(int64_t seed);
    // lrand48: a non-negative integer in [0, 2^31).
    int32_t next();
    // drand48: a real in [0, 1).
    double nextReal();

private:
    uint64_t step();
    uint64_t state_ = 0x1234ABCD330EULL;
};

class SharedRandom {
public:
    static SharedRandom& shared();

    void seed(uint32_t seed) { engine_.seed(seed); }
    std::mt19937& engine() { return engine_; }
    // Uniform integer in [lo, hi], both included; lo when hi < lo.
    int uniformInt(int lo, int hi);
    // Uniform real in [0, 1).
    float uniformReal();
    // A raw non-negative draw, for "random mod n" rules.
    int next();

private:
    std::mt19937 engine_{5489u};
};

}  // namespace qv
