// Camera projection: screen-point rays (pixels, y up) for both projections, the screen and world point
// conversions, and which camera is the main one.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Camera;
using platform::Vector3;

constexpr float kTolerance = 1e-3f;

void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Where a ray meets the plane z = 0.
Vector3 OnPlaneZ0(const platform::CameraRay& ray) { return ray.GetPoint(-ray.origin.z / ray.direction.z); }

class CameraTest : public gripling::test::EngineTest {
protected:
    Camera& MakeCamera(const Vector3& position, const Vector3& euler = {0, 0, 0}, const std::string& tag = "Untagged") {
        auto& object = engine().CreateObject("Camera");
        object.SetTag(tag);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return *object.AddComponent<Camera>().Get();
    }
};

TEST_F(CameraTest, PerspectiveRaysGoFromTheCameraThroughThePixel) {
    Camera& camera = MakeCamera({0, 0, -10});
    const float width = static_cast<float>(platform::Screen::Width()), height = static_cast<float>(platform::Screen::Height());

    const auto centre = camera.ScreenPointToRay(Vector3(width / 2, height / 2, 0));
    ExpectVector(centre.direction, {0, 0, 1});
    ExpectVector(OnPlaneZ0(centre), {0, 0, 0});
    EXPECT_NEAR(centre.origin.z, -10 + camera.nearClipPlane(), kTolerance) << "starts on the near plane";

    // The top right corner meets the plane at the edge of the view: 10 x tan(30 degrees) up, times the aspect right.
    const float halfHeight = 10 * std::tan(glm::radians(30.0f));
    ExpectVector(OnPlaneZ0(camera.ScreenPointToRay(Vector3(width, height, 0))),
                 {halfHeight * width / height, halfHeight, 0});
    ExpectVector(OnPlaneZ0(camera.ScreenPointToRay(Vector3(0, 0, 0))), {-halfHeight * width / height, -halfHeight, 0});
}

TEST_F(CameraTest, OrthographicRaysAreParallelAndStartOnTheNearPlane) {
    Camera& camera = MakeCamera({2, 1, -10});
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5);
    const float width = static_cast<float>(platform::Screen::Width()), height = static_cast<float>(platform::Screen::Height());
    const auto edge = camera.ScreenPointToRay(Vector3(width, height / 2, 0));
    ExpectVector(edge.direction, {0, 0, 1});
    ExpectVector(edge.origin, {2 + 5 * width / height, 1, -10 + camera.nearClipPlane()});
    ExpectVector(camera.ScreenPointToRay(Vector3(0, height, 0)).direction, {0, 0, 1});
}

TEST_F(CameraTest, RaysFollowTheCamerasRotation) {
    // Turned 90 degrees about y, the camera looks along +x; tilted down 90 degrees about x, along -y.
    ExpectVector(MakeCamera({0, 0, 0}, {0, 90, 0}).ViewportPointToRay({0.5f, 0.5f, 0}).direction, {1, 0, 0});
    ExpectVector(MakeCamera({0, 0, 0}, {90, 0, 0}).ViewportPointToRay({0.5f, 0.5f, 0}).direction, {0, -1, 0});
    // Up on the screen is the camera's up.
    const auto high = MakeCamera({0, 0, 0}, {0, 90, 0}).ViewportPointToRay({0.5f, 1, 0});
    EXPECT_GT(high.direction.y, 0.1f);
}

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    for (bool orthographic : {false, true}) {
        Camera& camera = MakeCamera({1, 2, -8}, {10, -20, 0});
        camera.SetOrthographic(orthographic);
        const Vector3 world(0.5f, -1.5f, 3);
        const Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0) << "in front of the camera";
        ExpectVector(camera.ScreenToWorldPoint(screen), world, 2e-3f);
        // The ray through that screen point passes through the world point.
        const auto ray = camera.ScreenPointToRay(screen);
        const float along = glm::dot(world - ray.origin, ray.direction);
        ExpectVector(ray.GetPoint(along), world, 2e-3f);
    }
}

TEST_F(CameraTest, TheMainCameraIsTheFirstTaggedOneElseTheFirstEnabled) {
    engine();
    EXPECT_FALSE(Camera::main()) << "no camera";
    Camera& first = MakeCamera({0, 0, 0});
    Camera& second = MakeCamera({0, 0, 0});
    EXPECT_EQ(Camera::main().Get(), &first);
    Camera& tagged = MakeCamera({0, 0, 0}, {}, "MainCamera");
    Camera& taggedLater = MakeCamera({0, 0, 0}, {}, "MainCamera");
    EXPECT_EQ(Camera::main().Get(), &tagged) << "tagged beats earlier untagged";
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::main().Get(), &taggedLater);
    taggedLater.gameObject().SetActive(false);
    EXPECT_EQ(Camera::main().Get(), &first);
    engine().DestroyImmediate(first.gameObject());
    EXPECT_EQ(Camera::main().Get(), &second);
}

}  // namespace
