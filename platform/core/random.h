#pragma once
// The engine's one seeded random source (`--seed`; fixed by default in headless runs). Its own algorithms,
// so a seed gives the same numbers on every build and standard library.
#include <cstdint>

#include "platform/core/math.h"

namespace platform {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed() { return s_Seed; }

    // An integer r with min <= r < max, each equally likely; min when min >= max.
    static int Range(int min, int max);
    // A float in [min, max].
    static float Range(float min, float max);
    // A float in [0, 1] (both ends included).
    static float Value();
    static Vector2 InsideUnitCircle();
    static Vector3 InsideUnitSphere();
    // Raw 64 random bits.
    static std::uint64_t NextBits();

private:
    static inline std::uint64_t s_Seed = 0;
    static inline std::uint64_t s_State[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                                              0x2545F4914F6CDD1Dull};
};

}  // namespace platform
