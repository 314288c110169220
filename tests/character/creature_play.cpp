/*
 * Holds each part of a creature to limits captured when the checker is built. The constructor
 * records the parts with their radii and speed limits, and reduces the wall boxes to centre,
 * inverse rotation and half sizes. CheckFrame then takes the parts in order and returns at the
 * first broken rule, using Depth for both positions and targets. It has to run once after each
 * frame, because every call replaces the stored position that the next call measures movement
 * from.
 */
#include "tests/character/creature_play.h"

#include <algorithm>
#include <cmath>

#include "character/part.h"
#include "platform/core/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/transform.h"

namespace gripling::test {
namespace {

constexpr int kWallLayer = 10;

bool IsFinite(const platform::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

CreaturePlay::CreaturePlay(platform::Engine& engine, Main::Control::CharacterRoot& root, RoomBounds room)
    : m_Root(root), m_Room(room) {
    const Main::Control::Legs legs = root.Legs();
    const float fastestLimb = std::max(legs.LegsSpeed(), legs.FirstLegSpeed());
    for (const auto& part : root.gameObject().GetComponentsInChildren<Main::Control::Part>()) {
        // A part without a sphere collider gets radius 0 and is then checked as a point. The
        // radius is scaled by x alone, which is exact only for a uniform scale.
        auto sphere = part->gameObject().GetComponent<platform::SphereCollider>();
        const float scale = part->transform().lossyScale().x;
        const float limit = std::max(fastestLimb, part->Rigidbody()->maxLinearVelocity());
        m_Parts.push_back({part, sphere ? sphere->radius() * scale : 0.0f, part->Position(), limit});
    }
    for (const auto& box : engine.FindObjectsOfType<platform::BoxCollider>()) {
        if (box->gameObject().layer() != kWallLayer || box->isTrigger()) continue;
        const platform::Transform& placed = box->transform();
        Wall wall;
        wall.name = box->gameObject().Name();
        wall.centre = placed.TransformPoint(box->center());
        // Only the rotation is undone here, so lengths in the box's axes stay in world units. The
        // half sizes must therefore carry the scale themselves: a size of 2 at scale 3 gives a
        // half size of 3.
        wall.toBox = glm::inverse(placed.rotation());
        wall.half = box->size() * placed.lossyScale() * 0.5f;
        m_Walls.push_back(wall);
    }
}

// The centre is turned into each box's axes and the largest depth wins. With a half width of 1 and
// a radius of 0.5, a centre 1.3 along x is 0.3 outside, giving depth 0.2; at 0.8 it is 0.2 inside,
// giving 0.7. Without walls the result is -1e9 and the name is left untouched.
float CreaturePlay::Depth(const platform::Vector3& centre, float radius, std::string* wallName) const {
    float deepest = -1e9f;
    for (const Wall& wall : m_Walls) {
        const platform::Vector3 local = wall.toBox * (centre - wall.centre);
        // Clamping each axis at zero makes the length right beside edges and corners too, where
        // more than one axis is outside.
        const platform::Vector3 outside = glm::max(glm::abs(local) - wall.half, platform::Vector3(0.0f));
        // Outside the box: the distance to its surface; inside: minus the distance to the nearest face.
        const float inside = std::min({wall.half.x - std::abs(local.x), wall.half.y - std::abs(local.y),
                                       wall.half.z - std::abs(local.z)});
        const float distance = glm::length(outside) > 0 ? glm::length(outside) : -inside;
        const float depth = radius - distance;
        if (depth > deepest) {
            deepest = depth;
            if (wallName) *wallName = wall.name;
        }
    }
    return deepest;
}

::testing::AssertionResult CreaturePlay::CheckFrame() {
    const auto frame = platform::Time::FrameCount();
    const float step = platform::Time::FixedDeltaTime();
    for (Part& entry : m_Parts) {
        if (!entry.part) continue;
        const std::string& name = entry.part->gameObject().Name();
        const platform::Vector3 at = entry.part->Position();
        // This must come before the room test: comparisons with NaN are false, so such a position
        // would pass those bounds.
        if (!IsFinite(at)) return ::testing::AssertionFailure() << "frame " << frame << ": " << name << " is not a number";
        // The sphere's edge is tested, not its centre, and z is not bounded. With the right wall
        // at 7 and a radius of 0.5, a centre at 6.55 passes and one at 6.7 fails.
        if (at.x - entry.radius < m_Room.left - kContactTolerance ||
            at.x + entry.radius > m_Room.right + kContactTolerance ||
            at.y - entry.radius < m_Room.bottom - kContactTolerance || at.y + entry.radius > m_Room.top + kContactTolerance)
            return ::testing::AssertionFailure() << "frame " << frame << ": " << name << " is outside the room at ("
                                                 << at.x << ", " << at.y << ")";
        std::string wall;
        const float depth = Depth(at, entry.radius, &wall);
        // The record is updated before the test, so it includes the depth that fails.
        m_Deepest = std::max(m_Deepest, depth);
        if (depth > kContactTolerance)
            return ::testing::AssertionFailure() << "frame " << frame << ": " << name << " lies " << depth << " deep in "
                                                 << wall << " at (" << at.x << ", " << at.y << ")";
        // Checking the target as well catches a bad destination before the limb has travelled
        // there. This depth does not enter m_Deepest.
        if (entry.part->IsFreezed()) {
            const platform::Vector3 target = entry.part->TargetPosition();
            const float targetDepth = Depth(target, entry.radius, &wall);
            if (targetDepth > kContactTolerance)
                return ::testing::AssertionFailure() << "frame " << frame << ": " << name << " is sent to (" << target.x
                                                     << ", " << target.y << "), " << targetDepth << " deep in " << wall;
        }
        const float speed = glm::length(entry.part->Rigidbody()->velocity());
        m_Fastest = std::max(m_Fastest, speed);
        // Written as a negated comparison so that a NaN speed fails too. The factor leaves 0.1%
        // for rounding: a limit of 20 allows 20.02.
        if (!(speed <= entry.speedLimit * 1.001f))
            return ::testing::AssertionFailure() << "frame " << frame << ": " << name << " moves at " << speed
                                                 << " units per second (at most " << entry.speedLimit << ")";
        const float moved = glm::distance(at, entry.last);
        // Stored before the first-call skip, so that call sets the baseline for the next one; the
        // time between construction and the first check may span several frames.
        entry.last = at;
        if (m_First) continue;
        m_Longest = std::max(m_Longest, moved);
        // With a limit of 20 and a step of 0.02 s, a part may move 0.4 + 0.3 = 0.7 units.
        const float longestAllowed = entry.speedLimit * step + kCorrectionPerStep;
        if (moved > longestAllowed)
            return ::testing::AssertionFailure() << "frame " << frame << ": " << name << " jumped " << moved
                                                 << " in one frame (at most " << longestAllowed << ") to (" << at.x
                                                 << ", " << at.y << ")";
    }
    m_First = false;
    return ::testing::AssertionSuccess();
}

}  // namespace gripling::test
