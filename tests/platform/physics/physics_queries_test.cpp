// Sphere sweeps, ray casts and overlaps through the engine: hit geometry, colliders overlapped at the start,
// layer masks, layers changed at run time, triggers, colliders moved between steps, and the nearest point
// of a collider.
#include <gtest/gtest.h>

#include "tests/platform/physics/physics_fixture.h"

namespace {

using gripling::test::PhysicsTest;
using platform::Physics;
using platform::QueryTriggerInteraction;
using platform::RaycastHit;
using platform::Vector3;

class PhysicsQueriesTest : public PhysicsTest {};

TEST_F(PhysicsQueriesTest, SweepStopsHalfAUnitOffAWallSixUnitsAway) {
    // A wall whose near face is 6 units from the origin along +x.
    auto& wall = Box("Wall", Vector3(6.5f, 0, 0), Vector3(1, 4, 4));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider.Get(), wall.GetComponent<platform::Collider>().Get());
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, 6.0f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // The sphere's centre at the hit is the hit point moved out along the normal by the radius.
    const Vector3 centre = Vector3(1, 0, 0) * hit.distance;
    const Vector3 standOff = hit.point + hit.normal * 0.5f;
    EXPECT_NEAR(glm::length(centre - standOff), 0.0f, 2e-3f);

    // Limited distance: short of the wall there is no hit; a diagonal sweep finds the same surface.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit, 5.4f));
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, -1, 0), 0.5f, Vector3(1, 0.2f, 0), hit, 10));
    EXPECT_NEAR(hit.point.x, 6.0f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, SweepSkipsAColliderItStartsInAndFindsTheOneBehind) {
    auto& around = Box("Around", Vector3(0.6f, 0, 0), Vector3(1, 1, 1));  // overlaps the start sphere
    auto& behind = Box("Behind", Vector3(8.5f, 0, 0), Vector3(1, 4, 4));
    RaycastHit hit;
    // Moving into the overlapped box and through it: the box behind is reported.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider.Get(), behind.GetComponent<platform::Collider>().Get());
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3f);
    // Moving away from it: nothing.
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(-1, 0, 0), hit));
    // The same box not overlapping the start is hit.
    around.transform().SetPosition(Vector3(3, 0, 0));
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider.Get(), around.GetComponent<platform::Collider>().Get());
    EXPECT_NEAR(hit.distance, 2.0f, 1e-3f);
}

TEST_F(PhysicsQueriesTest, MasksAndLayersChangedAtRunTime) {
    auto& door = Box("Door", Vector3(5, 0, 0), Vector3(1, 4, 4), /*layer=*/10);
    auto& back = Box("Back", Vector3(9, 0, 0), Vector3(1, 4, 4), /*layer=*/0);
    const std::uint32_t walls = 1u << 10, doors = 1u << 12;
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit, 100, walls));
    EXPECT_EQ(hit.transform(), &door.transform());
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit, 100, doors));

    // The door opens: layer 12, seen by the very next query.
    door.SetLayer(12);
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit, 100, walls));
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit, 100, doors));
    EXPECT_EQ(hit.transform(), &door.transform());
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, 100, 1u << 0));
    EXPECT_EQ(hit.transform(), &back.transform());

    // The default mask leaves out layer 2.
    back.SetLayer(2);
    door.SetLayer(2);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, 100, Physics::AllLayers));
}

TEST_F(PhysicsQueriesTest, RaysHonourDistanceTriggersAndTheirOrigin) {
    auto& trigger = Box("Trigger", Vector3(3, 0, 0), Vector3(1, 1, 1), 0, /*trigger=*/true);
    auto& far = Box("Far", Vector3(300.5f, 0, 0), Vector3(1, 1, 1));
    RaycastHit hit;
    // Triggers are hit by default, and skipped when asked.
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, 400));
    EXPECT_EQ(hit.transform(), &trigger.transform());
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, 400, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.transform(), &far.transform());
    EXPECT_FALSE(Physics::Raycast(Vector3(10, 0, 0), Vector3(1, 0, 0), hit, 290.0f));  // the face is at 300
    EXPECT_TRUE(Physics::Raycast(Vector3(10, 0, 0), Vector3(1, 0, 0), hit, 290.01f));

    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit, 400));
    EXPECT_EQ(hit.transform(), &far.transform());
    ASSERT_TRUE(Physics::SphereCast(Vector3(0), 0.25f, Vector3(1, 0, 0), hit, 400, Physics::AllLayers,
                                    QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.transform(), &trigger.transform());
    Physics::SetQueriesHitTriggers(true);

    // A ray that starts inside a collider does not report it.
    ASSERT_TRUE(Physics::Raycast(Vector3(3, 0, 0), Vector3(1, 0, 0), hit, 400));
    EXPECT_EQ(hit.transform(), &far.transform());
    EXPECT_EQ(Physics::RaycastAll(Vector3(0), Vector3(1, 0, 0), 400).size(), 2u);
    // Degenerate casts find nothing.
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), hit));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0), 0.5f, Vector3(1, 0, 0), hit, -1));
}

TEST_F(PhysicsQueriesTest, QueriesSeeMovedAndReparentedCollidersAtOnce) {
    auto& wall = Box("Wall", Vector3(5, 0, 0), Vector3(1, 1, 1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    wall.transform().SetPosition(Vector3(3, 0, 0));  // no frame in between
    ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    // Under a moved parent, then scaled: the box follows its parent and grows with the scale.
    auto& parent = Object("Parent", Vector3(0, 10, 0));
    wall.transform().SetParent(&parent.transform(), /*worldPositionStays=*/false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(1, 0, 0), hit));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    parent.transform().SetLocalScale(Vector3(2, 2, 2));
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);  // centre at 6, half size 1

    // Disabled: gone for queries; enabled again: back.
    wall.GetComponent<platform::Collider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 10, 0), Vector3(1, 0, 0), hit));
    wall.GetComponent<platform::Collider>()->SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 10, 0), Vector3(1, 0, 0), hit));
}

TEST_F(PhysicsQueriesTest, OverlapSphereListsTouchingCollidersOfTheMask) {
    Box("A", Vector3(1, 0, 0), Vector3(1, 1, 1), 0);
    Box("B", Vector3(-1, 0, 0), Vector3(1, 1, 1), 10);
    Box("C", Vector3(5, 0, 0), Vector3(1, 1, 1), 0);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 0.6f).size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere(Vector3(0), 0.6f, 1u << 10).size(), 1u);
    EXPECT_TRUE(Physics::CheckSphere(Vector3(5, 0, 0), 0.1f));
    EXPECT_FALSE(Physics::CheckSphere(Vector3(3, 0, 0), 0.4f));
}

TEST_F(PhysicsQueriesTest, ClosestPointOfACollider) {
    // A box 2 units wide at (4, 0), turned 90 degrees (a box is the same turned a quarter), and a ball of
    // radius 1 at (-4, 0) on a body.
    auto& box = Box("Box", Vector3(4, 0, 0), Vector3(2, 2, 2));
    box.transform().SetEulerAngles(Vector3(0, 0, 90));
    auto& ball = Ball("Ball", Vector3(-4, 0, 0), 1.0f);
    const auto boxCollider = box.GetComponent<platform::Collider>();
    const auto ballCollider = ball.GetComponent<platform::Collider>();
    struct Case {
        const char* where;
        platform::Ref<platform::Collider> collider;
        Vector3 from;
        Vector3 nearest;
    };
    const Case cases[] = {
        {"facing a face", boxCollider, {8, 0.5f, 0}, {5, 0.5f, 0}},
        {"below the box", boxCollider, {4.2f, -3, 0}, {4.2f, -1, 0}},
        {"off a corner", boxCollider, {7, 3, 0}, {5, 1, 0}},   // Bullet rounds a box's edges by its margin (0.04)
        {"inside", boxCollider, {4.5f, 0.2f, 0}, {4.5f, 0.2f, 0}},
        {"beside the ball", ballCollider, {-4, 3, 0}, {-4, 1, 0}},
        {"on a slant", ballCollider, {-1, 4, 0}, {-4 + 0.6f, 0.8f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Vector3 nearest = c.collider->ClosestPoint(c.from);
        EXPECT_NEAR(nearest.x, c.nearest.x, 0.02f);
        EXPECT_NEAR(nearest.y, c.nearest.y, 0.02f);
        EXPECT_NEAR(nearest.z, c.nearest.z, 0.02f);
    }
}

}  // namespace
