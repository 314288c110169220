// Rigid bodies through the engine: kinematic moves, transforms and bodies in step both ways, compound bodies
// from children, removal at run time, axis locks, force modes and the explosion impulse.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::ForceMode;
using platform::Physics;
using platform::RaycastHit;
using platform::Rigidbody;
using platform::RigidbodyConstraints;
using platform::Vector3;

class PhysicsBodiesTest : public PhysicsTest {};

// Counts physics steps (FixedUpdate runs once before each).
class StepCounter : public platform::Component {
public:
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

TEST_F(PhysicsBodiesTest, SimulatedBodyFallsAndWritesItsPoseBack) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    auto& ball = Ball("Ball", Vector3(0, 5, 0));
    Seconds(0.5);
    const float y = ball.transform().position().y;
    EXPECT_LT(y, 5.0f - 0.5f * 9.81f * 0.2f);
    EXPECT_FLOAT_EQ(BodyOf(ball).position().y, y);
    Seconds(2.5);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);  // resting on the floor
}

TEST_F(PhysicsBodiesTest, KinematicMoveArrivesAtTheComingStepAndPushes) {
    auto& limb = Ball("Limb", Vector3(0, 0, 0), 0.25f, 1, /*kinematic=*/true);
    auto counter = limb.AddComponent<StepCounter>();
    Rigidbody& body = BodyOf(limb);
    body.SetUseGravity(false);
    body.MovePosition(Vector3(0.2f, 0, 0));
    EXPECT_EQ(limb.transform().position().x, 0.0f);  // not before the step
    while (counter->steps == 0) Step();
    EXPECT_FLOAT_EQ(limb.transform().position().x, 0.2f);
    EXPECT_NEAR(body.velocity().x, 0.2f / 0.02f, 1e-3f);  // the velocity that got it there

    // Driven into a resting simulated ball, it pushes the ball along.
    auto& ball = Ball("Ball", Vector3(1.5f, 0, 0));
    BodyOf(ball).SetUseGravity(false);
    for (int i = 0; i < 40; ++i) {
        const int before = counter->steps;
        body.MovePosition(limb.transform().position() + Vector3(0.1f, 0, 0));
        while (counter->steps == before) Step();
    }
    EXPECT_GT(ball.transform().position().x, 3.0f);
    // Moving the kinematic body's transform places it at once, for queries too.
    limb.transform().SetPosition(Vector3(-10, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(-20, 0, 0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.transform(), &limb.transform());
    EXPECT_NEAR(hit.distance, 9.75f, 1e-4f);
}

TEST_F(PhysicsBodiesTest, KinematicSwitchAtRunTimeAndStaticCollidersCarried) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    auto& ball = Ball("Ball", Vector3(0, 3, 0), 0.5f, 1, /*kinematic=*/true);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ball.transform().position().y, 3.0f);  // held
    BodyOf(ball).SetIsKinematic(false);
    Seconds(1.5);
    EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.03f);  // dropped

    // A platform without a body, moved by its transform each frame: the ball resting on it is carried up
    // (the platform wakes what lies on it).
    auto& platform = Box("Platform", Vector3(5, 0, 0), Vector3(2, 0.5f, 2));
    auto& rider = Ball("Rider", Vector3(5, 0.75f, 0), 0.5f);
    Seconds(2.5);  // settles and sleeps
    for (int frame = 0; frame < 60; ++frame) {
        platform.transform().Translate(Vector3(0, 1.0f / 60, 0));
        Step();
    }
    EXPECT_NEAR(platform.transform().position().y, 1.0f, 1e-4f);
    EXPECT_GT(rider.transform().position().y, 1.6f);
}

TEST_F(PhysicsBodiesTest, ChildCollidersFormOneBodyAndReparentingJoinsOrLeavesIt) {
    Box("Floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    auto& root = Object("Crate", Vector3(0, 5, 0));
    root.AddComponent<platform::BoxCollider>();
    auto body = root.AddComponent<Rigidbody>();
    auto& arm = Object("Arm", Vector3(1.5f, 5, 0), &root.transform());
    arm.AddComponent<platform::BoxCollider>();
    auto& loose = Box("Loose", Vector3(-3, 5, 0), Vector3(1, 1, 1));
    Seconds(2);
    // The arm fell with its body and rests beside it, one box height above the floor.
    EXPECT_NEAR(arm.transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(arm.GetComponent<platform::Collider>()->attachedRigidbody().Get(), body.Get());
    EXPECT_FLOAT_EQ(loose.transform().position().y, 5.0f);  // static: stays

    // Re-parented under the body, the loose box becomes part of it and moves with it, keeping its offset.
    loose.transform().SetParent(&root.transform());
    const Vector3 offset = loose.transform().position() - root.transform().position();
    body->SetVelocity(Vector3(0, 5, 0));
    Seconds(0.1);
    EXPECT_EQ(loose.GetComponent<platform::Collider>()->attachedRigidbody().Get(), body.Get());
    EXPECT_GT(loose.transform().position().y, 5.3f);
    EXPECT_NEAR(glm::length(loose.transform().position() - root.transform().position() - offset), 0.0f, 1e-3f);
    // Taken out again, it stays where it was left.
    loose.transform().SetParent(nullptr);
    const float left = loose.transform().position().y;
    Seconds(0.5);
    EXPECT_FALSE(loose.GetComponent<platform::Collider>()->attachedRigidbody());
    EXPECT_FLOAT_EQ(loose.transform().position().y, left);
}

TEST_F(PhysicsBodiesTest, RemovingTheBodyLeavesAStaticCollider) {
    auto& item = Ball("Item", Vector3(0, 5, 0));
    Seconds(0.3);
    const float y = item.transform().position().y;
    ASSERT_LT(y, 5.0f);
    engine().Destroy(*item.GetComponent<Rigidbody>());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(item.transform().position().y, y);
    // Carried by its transform from now on, and still found by queries where it is put.
    item.transform().SetPosition(Vector3(4, 0, 0));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.transform(), &item.transform());
    EXPECT_FALSE(hit.rigidbody());
}

TEST_F(PhysicsBodiesTest, NestedBodiesMoveOnTheirOwn) {
    // A child body is not carried by its simulated parent: each body's pose is its own.
    auto& parent = Ball("Parent", Vector3(0, 5, 0));
    auto& child = Object("Child", Vector3(2, 5, 0), &parent.transform());
    child.AddComponent<platform::SphereCollider>();
    auto childBody = child.AddComponent<Rigidbody>();
    childBody->SetUseGravity(false);
    Seconds(0.5);
    EXPECT_LT(parent.transform().position().y, 4.0f);
    EXPECT_FLOAT_EQ(child.transform().position().y, 5.0f);
    EXPECT_EQ(child.GetComponent<platform::Collider>()->attachedRigidbody().Get(), childBody.Get());
}

TEST_F(PhysicsBodiesTest, BodyKeptAcrossASceneLoadGoesOnInTheNewScenesWorld) {
    auto& ball = Ball("Kept", Vector3(0, 50, 0));
    Seconds(0.2);
    engine().DontDestroyOnLoad(ball);
    engine().ResetToEmptyScene("Next");
    const float before = ball.transform().position().y;
    Seconds(0.2);
    EXPECT_LT(ball.transform().position().y, before - 0.3f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 100, 0), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.transform(), &ball.transform());
}

TEST_F(PhysicsBodiesTest, AxisLocksKeepThePlaneAndRotationLocksClearAtRunTime) {
    auto& part = Ball("Part", Vector3(0, 0, 0));
    Rigidbody& body = BodyOf(part);
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotation);
    body.AddForce(Vector3(1, 0, 5), ForceMode::VelocityChange);
    body.AddTorque(Vector3(0, 0, 3), ForceMode::VelocityChange);
    Seconds(0.5);
    EXPECT_EQ(part.transform().position().z, 0.0f);
    EXPECT_GT(part.transform().position().x, 0.4f);
    EXPECT_EQ(body.angularVelocity(), Vector3(0));
    body.SetConstraints(RigidbodyConstraints::FreezePositionZ);
    body.AddTorque(Vector3(0, 0, 3), ForceMode::VelocityChange);
    Seconds(0.2);
    EXPECT_NEAR(body.angularVelocity().z, 3.0f, 0.05f);
    EXPECT_EQ(part.transform().position().z, 0.0f);
}

TEST_F(PhysicsBodiesTest, ForceModesScaleByMassAndTime) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one step of 0.02 s, body of 2 kg, input 10
    };
    const Case cases[] = {
        {ForceMode::Force, 10.0f / 2 * 0.02f},
        {ForceMode::Acceleration, 10.0f * 0.02f},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10.0f},
    };
    for (const Case& c : cases) {
        auto& ball = Ball("Ball", Vector3(static_cast<float>(static_cast<int>(c.mode)) * 10, 0, 0), 0.5f, 2);
        auto counter = ball.AddComponent<StepCounter>();
        Rigidbody& body = BodyOf(ball);
        body.SetUseGravity(false);
        body.AddForce(Vector3(10, 0, 0), c.mode);
        while (counter->steps == 0) Step();
        EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << "mode " << static_cast<int>(c.mode);
    }
}

TEST_F(PhysicsBodiesTest, ExplosionFallsOffLinearlyToZeroAtTheRadius) {
    struct Case {
        float distance;
        float expectedShare;
    };
    const Case cases[] = {{0.001f, 0.9995f}, {0.5f, 0.75f}, {1.0f, 0.5f}, {1.999f, 0.0005f}, {2.0f, 0}, {3.0f, 0}};
    int index = 0;
    for (const Case& c : cases) {
        const Vector3 at(0, static_cast<float>(index++) * 10, 0);
        auto& ball = Ball("Ball", at, 0.1f, 2);
        Rigidbody& body = BodyOf(ball);
        body.SetUseGravity(false);
        body.SetConstraints(RigidbodyConstraints::FreezeRotation);
        Physics::SyncTransforms();
        // Impulse 30, radius 2, no upward modifier: speed = 30 x share / 2 kg, away from the centre.
        body.AddExplosionForce(30, at - Vector3(c.distance, 0, 0), 2, 0, ForceMode::Impulse);
        EXPECT_NEAR(body.velocity().x, 15.0f * c.expectedShare, 1e-3f) << "distance " << c.distance;
        EXPECT_NEAR(body.velocity().y, 0.0f, 1e-5f);
    }
    // The upward modifier lowers the centre: a blast from the side tilts up.
    auto& ball = Ball("Tilted", Vector3(100, 0, 0), 0.1f, 1);
    BodyOf(ball).SetUseGravity(false);
    BodyOf(ball).SetConstraints(RigidbodyConstraints::FreezeRotation);
    Physics::SyncTransforms();
    BodyOf(ball).AddExplosionForce(30, Vector3(99, 0, 0), 2, 0.1f, ForceMode::Impulse);
    const Vector3 v = BodyOf(ball).velocity();
    EXPECT_NEAR(v.x, 15.0f * 0.9950372f, 1e-3f);  // full strength at distance 1 is halved: 30 x 0.5
    EXPECT_NEAR(v.y / v.x, 0.1f, 1e-4f);
}

}  // namespace
