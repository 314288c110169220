#pragma once
// A digest of where every physics body of the loaded scenes is: FNV-1a over the bits of each body's position, in
// scene order. Two runs whose bodies end at the same bits give the same digest; one differing bit gives another.
#include <cstdint>

namespace platform {

class Engine;

struct BodyDigest {
    std::uint64_t digest = 0;
    int bodies = 0;
};

BodyDigest DigestBodyPositions(const Engine& engine);

}  // namespace platform
