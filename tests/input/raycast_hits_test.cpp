// What lies under a screen point: UI elements and the components on them.
#include <gtest/gtest.h>

#include "input/raycast_hits.h"
#include "platform/core/errors.h"
#include "platform/input/scripted_pointer.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using Physic::RaycastHits;
using platform::Vector3;

// Asks what lies under a screen point in small scenes built in code: UI queries go through a
// canvas raycaster, collider queries through a camera ray. The first fixture stacks two equal
// squares on one canvas, and the second places boxes along the camera's forward axis. Tests give
// the point directly or, to check the overloads without one, press a scripted pointer and step the
// engine before asking. Marker has no behaviour; it sits on the back square alone, so finding it
// proves that a search goes on past the front hit.
class Marker : public platform::Component {};

class RaycastHitsTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        auto& canvasObject = engine().CreateObject("Canvas");
        canvasObject.AddComponent<platform::Canvas>();
        raycaster = canvasObject.AddComponent<platform::GraphicRaycaster>();
        // The later sibling is drawn on top, so Back has to be created before Front for the result
        // order checked below.
        back = &Square(canvasObject, "Back");
        front = &Square(canvasObject, "Front");
        back->AddComponent<Marker>();
    }
    // A 200 x 200 canvas-unit square at the canvas's lower-left corner (100 x 100 pixels).
    platform::GameObject& Square(platform::GameObject& parent, const char* name) {
        auto& object = engine().CreateObject(name, &parent.transform());
        auto rect = object.AddComponent<platform::RectTransform>();
        // With both anchors and the pivot at zero, the square hangs from the canvas corner and
        // sizeDelta is its whole size.
        rect->anchorMin = rect->anchorMax = rect->pivot = platform::Vector2(0.0f);
        rect->sizeDelta = {200, 200};
        // Both squares carry an Image, so a search for that type has two candidates and must
        // settle on the front one.
        object.AddComponent<platform::Image>();
        return object;
    }
    platform::Ref<platform::GraphicRaycaster> raycaster;
    platform::GameObject* back = nullptr;
    platform::GameObject* front = nullptr;
};

TEST_F(RaycastHitsTest, UIResultsComeFrontMostFirstAndTheWantedComponentFromAnyOfThem) {
    const auto results = RaycastHits::GetRaycastResults(raycaster, Vector3(50, 50, 0));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].gameObject.Get(), front);
    EXPECT_EQ(results[1].gameObject.Get(), back);
    // The squares end at x = 100 pixels, so a point at x = 150 misses both and gives an empty
    // list, not an error.
    EXPECT_TRUE(RaycastHits::GetRaycastResults(raycaster, Vector3(150, 50, 0)).empty());

    EXPECT_EQ(RaycastHits::ObjectRaycasterCanvas<Marker>(raycaster, Vector3(50, 50, 0)).Get(),
              back->GetComponent<Marker>().Get());
    EXPECT_EQ(RaycastHits::ObjectRaycasterCanvas<platform::Image>(raycaster, Vector3(50, 50, 0)).Get(),
              front->GetComponent<platform::Image>().Get());
    EXPECT_FALSE(RaycastHits::ObjectRaycasterCanvas<Marker>(raycaster, Vector3(150, 50, 0)));
}

TEST_F(RaycastHitsTest, WithoutAPointTheQueriesUseThePointer) {
    // (10, 10) lies inside both squares, so two results show that the pointer's position stood in
    // for the omitted point.
    platform::UseScriptedPointer().Press({10, 10});
    Step();
    EXPECT_EQ(RaycastHits::GetRaycastResults(raycaster).size(), 2u);
    EXPECT_TRUE(RaycastHits::ObjectRaycasterCanvas<Marker>(raycaster));
}

TEST_F(RaycastHitsTest, AnAbsentRayCasterIsANullReference) {
    // A missing raycaster throws, unlike a miss, which gives an empty result.
    EXPECT_THROW(RaycastHits::GetRaycastResults(nullptr, Vector3(0.0f)), platform::NullReferenceException);
    EXPECT_THROW(RaycastHits::ObjectRaycasterCanvas<Marker>(nullptr, Vector3(0.0f)), platform::NullReferenceException);
}

// A camera at the origin looking along +z, and unit boxes straight ahead of it.
class ColliderHitsTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        camera = engine().CreateObject("Camera").AddComponent<platform::Camera>();
    }
    platform::GameObject& Box(const char* name, float distance, int layer = 0) {
        auto& object = engine().CreateObject(name);
        // The distance goes to the box's centre, so the near face of a unit box lies half a unit
        // closer: 19.5 for a distance of 20.
        object.transform().SetPosition({0, 0, distance});
        object.SetLayer(layer);
        object.AddComponent<platform::BoxCollider>();
        return object;
    }
    platform::Ref<platform::Camera> camera;
};

// The ray through this pixel runs along the camera's forward axis and so meets boxes placed at x =
// y = 0.
constexpr Vector3 kScreenMiddle{270, 480, 0};

TEST_F(ColliderHitsTest, TheFirstColliderWithin300UnitsInTheMaskIsHit) {
    platform::GameObject& near = Box("Near", 20, 10);
    platform::GameObject& far = Box("Far", 40);
    EXPECT_EQ(RaycastHits::GetColliderHitedRaycast(camera, kScreenMiddle, ~0u).Get(), &near);
    // Clearing bit 10 hides Near but keeps bit 0, Far's layer, so the ray passes through to the
    // box behind.
    EXPECT_EQ(RaycastHits::GetColliderHitedRaycast(camera, kScreenMiddle, ~(1u << 10)).Get(), &far) << "layer 10 masked out";
    EXPECT_FALSE(RaycastHits::GetColliderHitedRaycast(camera, Vector3(0, 0, 0), ~0u)) << "the corner ray misses";
    EXPECT_EQ(RaycastHits::GetColliderHitedRaycast<platform::BoxCollider>(camera, kScreenMiddle, ~0u).Get(),
              near.GetComponent<platform::BoxCollider>().Get());
    EXPECT_FALSE(RaycastHits::GetColliderHitedRaycast<Marker>(camera, kScreenMiddle, ~0u)) << "the hit object has none";

    // The same pixel as kScreenMiddle, so the overload without a point must find the same box.
    platform::UseScriptedPointer().Press({270, 480});
    Step();
    EXPECT_EQ(RaycastHits::GetColliderHitedRaycast(camera, ~0u).Get(), &near) << "through the pointer";
}

TEST_F(ColliderHitsTest, ReachesNoFurtherThan300Units) {
    Box("Beyond", 301.0f);  // its near face is at 300.5
    EXPECT_FALSE(RaycastHits::GetColliderHitedRaycast(camera, kScreenMiddle, ~0u));
    // Its near face is at 298.5, inside the reach.
    platform::GameObject& within = Box("Within", 299.0f);
    EXPECT_EQ(RaycastHits::GetColliderHitedRaycast(camera, kScreenMiddle, ~0u).Get(), &within);
}

TEST_F(ColliderHitsTest, TheDefaultLayersLeaveOutTheIgnoreRaycastLayer) {
    // Layer 2 holds the nearer box, so a default mask that included it would return this one
    // instead of Seen.
    Box("Ignored", 10, 2);
    platform::GameObject& seen = Box("Seen", 20, 0);
    EXPECT_EQ(RaycastHits::GetColliderHitedRaycast<platform::BoxCollider>(camera, kScreenMiddle).Get(),
              seen.GetComponent<platform::BoxCollider>().Get());
    EXPECT_THROW(RaycastHits::GetColliderHitedRaycast(nullptr, kScreenMiddle, ~0u), platform::NullReferenceException);
}

}  // namespace
