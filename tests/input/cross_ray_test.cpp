// Projecting screen points onto the play plane and the floor.
#include <gtest/gtest.h>

#include "input/cross_ray.h"
#include "platform/core/errors.h"
#include "platform/input/scripted_pointer.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using Physic::CrossRay;
using Physic::NormalAxis;
using platform::Vector3;

constexpr Vector3 kCentre{270, 480, 0};  // of the 540 x 960 screen

// The tolerance allows for float error in the projection, which exact comparison would turn into
// failures.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CrossRayTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Started without content, so each test makes the camera it needs.
        StartEngine();
    }
    // A camera looking along +z from `position`.
    platform::Ref<platform::Camera> MakeCamera(Vector3 position, bool orthographic = false) {
        auto& object = engine().CreateObject("Camera");
        // The position is set and the rotation left alone, which is what keeps the camera looking
        // along +z.
        object.transform().SetPosition(position);
        auto camera = object.AddComponent<platform::Camera>();
        camera->SetOrthographic(orthographic);
        return camera;
    }
};

TEST_F(CrossRayTest, TheScreenCentreMeetsThePlayPlaneStraightAhead) {
    CrossRay cross(MakeCamera({0, 0, -10}), NormalAxis::Vertical, 0);
    EXPECT_FALSE(cross.isReached());
    // Until the first cast the point is zero, which could also be a real hit, so isReached() has
    // to be asked first.
    EXPECT_EQ(cross.point(), Vector3(0.0f));
    cross.ThrowRaycast(kCentre);
    EXPECT_TRUE(cross.isReached());
    ExpectNear(cross.point(), {0, 0, 0});

    // Off centre, the perspective ray spreads: the top edge of a 60-degree view is 10 * tan(30) up.
    cross.ThrowRaycast({270, 960, 0});
    // The camera stands 10 from the plane and half of 60 degrees lies above the centre, so the hit
    // is about 5.77 up. Screen y counts upward, which makes 960 the top edge.
    ExpectNear(cross.point(), {0, 10.0f * std::tan(glm::radians(30.0f)), 0});
}

TEST_F(CrossRayTest, AFloorSeenAlongTheHorizonIsNotMetAndThePointStays) {
    CrossRay floor(MakeCamera({0, 5, -10}), NormalAxis::Horizontal, 0);
    // The bottom edge looks 30 degrees down from a height of 5, so the floor is met about 8.66
    // ahead, near z = -1.34.
    floor.ThrowRaycast({270, 0, 0});  // down toward the floor
    ASSERT_TRUE(floor.isReached());
    const Vector3 met = floor.point();
    EXPECT_NEAR(met.y, 0.0f, 1e-4f);
    EXPECT_GT(met.z, -10.0f);

    floor.ThrowRaycast(kCentre);  // parallel to the floor
    EXPECT_FALSE(floor.isReached());
    // A miss leaves the last hit in place. A caller that reads point() without checking
    // isReached() would take an old position for a new one.
    EXPECT_EQ(floor.point(), met);
}

TEST_F(CrossRayTest, APlaneBehindTheCameraOrNoPlaneIsNeverMet) {
    auto camera = MakeCamera({0, 0, -10});
    // The plane lies 10 behind the camera, which stands at z = -10 and looks the other way.
    CrossRay behind(camera, NormalAxis::Vertical, 20);  // z = -20
    behind.ThrowRaycast(kCentre);
    EXPECT_FALSE(behind.isReached());

    // The value 5 is no axis, so there is no plane: casts miss and the outline is empty, but
    // nothing throws.
    CrossRay none(camera, static_cast<NormalAxis>(5), 0);
    none.ThrowRaycast(kCentre);
    EXPECT_FALSE(none.isReached());
    EXPECT_TRUE(none.GizmoCorners().empty());
}

TEST_F(CrossRayTest, AnOrthographicCameraCastsParallelRays) {
    CrossRay cross(MakeCamera({0, 0, -10}, true), NormalAxis::Vertical, 0);
    cross.ThrowRaycast({0, 0, 0});
    ASSERT_TRUE(cross.isReached());
    // Pixel (0, 0) is the lower left corner. The view reaches 5 units down from its centre, and
    // sideways 5 * 540 / 960 = 2.8125.
    ExpectNear(cross.point(), {-5.0f * 540.0f / 960.0f, -5.0f, 0});
}

TEST_F(CrossRayTest, CastsThroughThePointerWhenGivenNoPoint) {
    CrossRay cross(MakeCamera({0, 0, -10}), NormalAxis::Vertical, -2);  // z = 2
    platform::UseScriptedPointer().Press({270, 480});
    // The scripted press takes effect with the step; the cast without a point then uses that
    // pointer position.
    Step();
    cross.ThrowRaycast();
    ASSERT_TRUE(cross.isReached());
    ExpectNear(cross.point(), {0, 0, 2});
}

TEST_F(CrossRayTest, NeedsALiveCamera) {
    EXPECT_THROW(CrossRay(nullptr), platform::ArgumentNullException);
    auto camera = MakeCamera({0, 0, -10});
    // Destroyed at once, without a step, so the reference is still held but no longer points to a
    // live camera.
    engine().DestroyImmediate(camera->gameObject());
    // Braces are needed here: CrossRay(camera) as a statement would declare a new variable named
    // camera instead of using this one.
    EXPECT_THROW(CrossRay{camera}, platform::ArgumentNullException);
}

TEST_F(CrossRayTest, TheGizmoOutlinesA40UnitSquareInThePlane) {
    auto camera = MakeCamera({0, 0, -10});
    // The horizontal plane takes its offset as it is, so 2 gives y = 2, while the vertical one
    // below negates it, so 3 gives z = -3. Corners at plus and minus 20 make the side 40.
    const auto floor = CrossRay(camera, NormalAxis::Horizontal, 2).GizmoCorners();
    ASSERT_EQ(floor.size(), 4u);
    for (const Vector3& corner : floor) {
        EXPECT_FLOAT_EQ(std::abs(corner.x), 20.0f);
        EXPECT_FLOAT_EQ(corner.y, 2.0f);
        EXPECT_FLOAT_EQ(std::abs(corner.z), 20.0f);
    }
    const auto wall = CrossRay(camera, NormalAxis::Vertical, 3).GizmoCorners();
    ASSERT_EQ(wall.size(), 4u);
    for (const Vector3& corner : wall) EXPECT_FLOAT_EQ(corner.z, -3.0f);
}

}  // namespace
