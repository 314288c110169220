#include "platform/core/random.h"

namespace platform {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
    s_Seed = seed;
    std::uint64_t x = seed;
    for (auto& word : s_State) word = SplitMix(x);
}

std::uint64_t Random::NextBits() {
    // xoshiro256**
    const std::uint64_t result = RotateLeft(s_State[1] * 5, 7) * 9;
    const std::uint64_t t = s_State[1] << 17;
    s_State[2] ^= s_State[0];
    s_State[3] ^= s_State[1];
    s_State[1] ^= s_State[2];
    s_State[0] ^= s_State[3];
    s_State[2] ^= t;
    s_State[3] = RotateLeft(s_State[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (min >= max) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t bits;
    do bits = NextBits();
    while (bits >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
    // 24 bits over [0, 2^24] inclusive so that both 0 and 1 can come out.
    const std::uint64_t bits = NextBits() % ((1ull << 24) + 1);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// The coordinates are drawn one statement at a time: the order in which a call's arguments are evaluated is
// each compiler's own (the desktop's GCC takes them last first, the browser's clang first first), and a run
// must draw the same numbers for the same coordinates on every build. Last first is the order the recorded
// replays were made with.
Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const float y = Range(-1.0f, 1.0f);
        const float x = Range(-1.0f, 1.0f);
        const Vector2 p(x, y);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const float z = Range(-1.0f, 1.0f);
        const float y = Range(-1.0f, 1.0f);
        const float x = Range(-1.0f, 1.0f);
        const Vector3 p(x, y, z);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace platform
