/*
 * Folds the position bits of the loaded scenes' bodies into one running 64-bit hash and counts the
 * bodies, so the digest depends on the order of the walk as well as on the positions.
 */
#include "platform/physics/body_digest.h"

#include <bit>

#include "platform/physics/rigidbody.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

void Mix(std::uint64_t& hash, std::uint32_t word) {
    // Shifts take the lowest byte first whatever the machine's byte order: 1.0f (0x3f800000) goes
    // in as 00, 00, 80, 3f.
    for (int byte = 0; byte < 4; ++byte) {
        hash ^= (word >> (8 * byte)) & 0xffu;
        hash *= kPrime;
    }
}

}  // namespace

BodyDigest DigestBodyPositions(const Engine& engine) {
    BodyDigest result{kOffsetBasis, 0};
    for (Scene* scene : engine.LoadedScenes())
        for (const auto& object : scene->Objects()) {
            if (object->IsDestroying()) continue;
            for (const auto& body : object->GetComponents<Rigidbody>()) {
                const Vector3 position = body->position();
                // Bits, not values: 0.0 and -0.0 compare equal but hash differently.
                Mix(result.digest, std::bit_cast<std::uint32_t>(position.x));
                Mix(result.digest, std::bit_cast<std::uint32_t>(position.y));
                Mix(result.digest, std::bit_cast<std::uint32_t>(position.z));
                ++result.bodies;
            }
        }
    return result;
}

}  // namespace platform
