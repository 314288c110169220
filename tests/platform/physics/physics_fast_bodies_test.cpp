// Fast bodies through the engine: continuous collision stops a part falling or flung onto a wall at its
// surface (within the 0.05 skin) at every speed, also for a body of several colliders, which Bullet does not
// sweep itself; and a speed limit holds a body to it, step by step, however it is pushed.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/time.h"
#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::CollisionDetectionMode;
using platform::Rigidbody;
using platform::RigidbodyConstraints;
using platform::Vector3;

// How deep continuous collision lets a body end inside what it hits.
constexpr float kSkin = 0.05f;

class PhysicsFastBodiesTest : public PhysicsTest {
protected:
    // A ball of radius 0.4 without gravity, moving at `speed` toward a floor whose top is at y = 0; the
    // deepest its surface went below the floor's top over two seconds.
    float DeepestIntoTheFloor(float speed, bool withHead) {
        Box("Floor", Vector3(0, -0.25f, 0), Vector3(20, 0.5f, 4), /*layer=*/10);
        auto& ball = Ball("Ball", Vector3(0.3f, 3, 0), 0.4f, 1.0f);
        if (withHead) {
            // A second collider above the centre: the body's shape is a compound.
            auto& head = Object("Head", Vector3(0.3f, 3.6f, 0), &ball.transform());
            head.AddComponent<platform::SphereCollider>()->SetRadius(0.3f);
        }
        Rigidbody& body = BodyOf(ball);
        body.SetUseGravity(false);
        body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                            RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezeRotationZ);
        body.SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        body.SetVelocity(Vector3(0.5f, -speed, 0));
        float deepest = -1;
        for (int frame = 0; frame < 120; ++frame) {
            Step();
            deepest = std::max(deepest, 0.4f - ball.transform().position().y);
        }
        EXPECT_GT(ball.transform().position().y, 0.0f) << "it stayed above the floor";
        return deepest;
    }
};

TEST_F(PhysicsFastBodiesTest, AFastBodyStopsAtTheSurfaceItHits) {
    // From a walk to a fling: one step of 0.02 s carries it 0.06 to 1.6 units, up to four times its size.
    for (const float speed : {3.0f, 6.0f, 12.0f, 30.0f, 80.0f})
        for (const bool withHead : {false, true}) {
            SCOPED_TRACE(testing::Message() << speed << " units per second" << (withHead ? ", with a head" : ""));
            EXPECT_LE(DeepestIntoTheFloor(speed, withHead), kSkin + 0.01f);
            StopEngine();
        }
}

TEST_F(PhysicsFastBodiesTest, ASpeedLimitHoldsInEveryStep) {
    // Falling for two seconds would reach 19.6 units per second; a pull of 200 N on 1 kg adds 4 per step.
    auto& free = Ball("Free", Vector3(-3, 50, 0), 0.5f, 1.0f);
    auto& limited = Ball("Limited", Vector3(3, 50, 0), 0.5f, 1.0f);
    BodyOf(limited).SetMaxLinearVelocity(3);
    float fastestFree = 0, fastestLimited = 0, longestStep = 0;
    Vector3 last = limited.transform().position();
    for (int frame = 0; frame < 120; ++frame) {
        if (frame >= 60) {
            BodyOf(free).AddForce(Vector3(200, 0, 0));
            BodyOf(limited).AddForce(Vector3(200, 0, 0));
        }
        Step();
        fastestFree = std::max(fastestFree, glm::length(BodyOf(free).velocity()));
        fastestLimited = std::max(fastestLimited, glm::length(BodyOf(limited).velocity()));
        longestStep = std::max(longestStep, glm::length(limited.transform().position() - last));
        last = limited.transform().position();
    }
    EXPECT_GT(fastestFree, 30.0f);
    EXPECT_LE(fastestLimited, 3.0f + 1e-4f);
    EXPECT_LE(longestStep, 3.0f * platform::Time::FixedDeltaTime() + 1e-4f) << "no step carries it further";
    EXPECT_THROW(BodyOf(limited).SetMaxLinearVelocity(-1), platform::ArgumentOutOfRangeException);
}

}  // namespace
