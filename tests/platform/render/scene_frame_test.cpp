// What a frame draws, gathered on the CPU: which renderers take part, see-through ordering, rope tubes, the sky,
// and renderers read from content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/render/camera.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/rope_renderer.h"
#include "platform/render/scene_frame.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::MeshRenderer;
using platform::Vector3;

// A rope whose points the test sets.
class FakeRope : public platform::Component, public platform::IRopePoints {
public:
    // The test changes these between frames; they are the rope's path in order.
    std::vector<Vector3> points;
    // The assignment replaces whatever the list held, so a rope without points hands back an empty
    // one.
    void GetRopePoints(std::vector<Vector3>& out) const override { out = points; }
};

class SceneFrameTest : public gripling::test::EngineTest {
protected:
    // The base set-up must come first, because the camera is created in its engine. The camera
    // looks along +z from z = -10, so an object at z is z + 10 away from it.
    void SetUp() override {
        EngineTest::SetUp();
        auto& camera = engine().CreateObject("Camera");
        camera.transform().SetPosition({0, 0, -10});
        camera.AddComponent<platform::Camera>();
    }
    // Each renderer gets a material of its own, and keeps the default mesh, a cube. An alpha below
    // 1 in the colour puts it among the transparent items instead of the opaque ones.
    MeshRenderer& AddRenderer(const std::string& name, const Vector3& position, platform::Color color = {1, 1, 1, 1}) {
        auto& object = engine().CreateObject(name);
        object.transform().SetPosition(position);
        auto renderer = object.AddComponent<MeshRenderer>();
        renderer->SetMaterial(platform::Material::Create(name, color));
        return *renderer.Get();
    }
    // Each call gathers the frame afresh, so changes show without a step between. The height of
    // 960 pixels matters to the detail test below.
    static platform::SceneFrame Frame() { return platform::CollectSceneFrame(540, 960); }
};

TEST_F(SceneFrameTest, OnlyEnabledRenderersOnActiveObjectsAreDrawn) {
    MeshRenderer& shown = AddRenderer("Shown", {0, 0, 0});
    MeshRenderer& disabled = AddRenderer("Disabled", {1, 0, 0});
    MeshRenderer& hidden = AddRenderer("Hidden", {2, 0, 0});
    MeshRenderer& destroyed = AddRenderer("Destroyed", {3, 0, 0});
    disabled.SetEnabled(false);
    hidden.gameObject().SetActive(false);
    // No step follows before the frame is taken: a destroyed object has to be left out at once.
    engine().Destroy(destroyed.gameObject());
    auto frame = Frame();
    ASSERT_EQ(frame.opaque.size(), 1u);
    // Column 3 of the model matrix is the position. Each renderer has its own x, so 0 can only be
    // the shown one.
    EXPECT_FLOAT_EQ(frame.opaque[0].model[3].x, 0);
    (void)shown;

    hidden.gameObject().SetActive(true);
    disabled.SetEnabled(true);
    EXPECT_EQ(Frame().opaque.size(), 3u) << "back when enabled again; the destroyed one never";
}

TEST_F(SceneFrameTest, SeeThroughRenderersAreDrawnFarToNearAfterOpaqueOnes) {
    // The distances from the camera are 8 for the near one and 15 for the far one. The near one is
    // created first, so keeping the order of creation would fail.
    AddRenderer("Near", {0, 0, -2}, {1, 0, 0, 0.5f});
    AddRenderer("Far", {0, 0, 5}, {0, 1, 0, 0.5f});
    AddRenderer("Solid", {0, 0, 0});
    const auto frame = Frame();
    ASSERT_EQ(frame.transparent.size(), 2u);
    EXPECT_EQ(frame.opaque.size(), 1u);
    EXPECT_GT(frame.transparent[0].distance, frame.transparent[1].distance);
    EXPECT_EQ(frame.transparent[0].color.g, 1) << "the far one first";
}

TEST_F(SceneFrameTest, RopeRenderersDrawTheirRopesPointsAsATube) {
    auto& object = engine().CreateObject("Rope");
    auto rope = object.AddComponent<FakeRope>();
    auto renderer = object.AddComponent<platform::RopeRenderer>();
    // The fake rope starts with an empty list, which must give no tube at all rather than an empty
    // one.
    EXPECT_TRUE(Frame().tubes.empty()) << "a rope without points draws nothing";

    rope->points = {{0, 0, 0}, {0, -1, 0}, {0.5f, -2, 0}};
    auto frame = Frame();
    ASSERT_EQ(frame.tubes.size(), 1u);
    EXPECT_TRUE(frame.opaque.empty()) << "a rope is not also drawn as a cube";
    // The path's lowest point is at y = -2, and no vertex may hang more than the tube's radius
    // below it, give or take rounding.
    for (const auto& vertex : frame.tubes[0].mesh.vertices) EXPECT_GE(vertex.position.y, -2 - renderer->radius() - 1e-4f);

    // A rope renderer is a mesh renderer: code that sets the materials of mesh renderers reaches ropes too.
    MeshRenderer& asMesh = *renderer.Get();
    // The material is set through the base class reference, and the tube's colour must follow it.
    asMesh.SetMaterial(platform::Material::Create("Rope", {0.3f, 0.2f, 0.1f, 1}));
    EXPECT_FLOAT_EQ(Frame().tubes[0].color.r, 0.3f);
}

TEST_F(SceneFrameTest, TheSkyShowsOnlyWhenTheCameraClearsWithIt) {
    auto sky = platform::Material::Create("Sky");
    sky->SetShader(platform::MaterialShader::SkyGradient);
    sky->SetTopColor({0, 0, 1, 1});
    // The sky material exists by now but has not been given to the render settings, so it does not
    // count.
    EXPECT_FALSE(Frame().skyGradient) << "no sky material";
    platform::RenderSettings::SetSkybox(sky);
    auto frame = Frame();
    EXPECT_TRUE(frame.skyGradient);
    EXPECT_EQ(frame.skyTop.b, 1);
    // The skybox stays set; only the camera's choice changes, and that alone must hide the sky.
    platform::Camera::main()->SetClearFlags(platform::CameraClearFlags::SolidColor);
    EXPECT_FALSE(Frame().skyGradient);
}

// The camera (60 degrees high, 960 pixels) shows a unit at distance d as 480 / tan(30 degrees) / d = 831.4 / d
// pixels; a sphere's radius is half its scale, and its nearest point is a radius closer than its centre.
TEST_F(SceneFrameTest, RoundMeshesTakeTheDetailTheirSizeOnTheScreenNeeds) {
    // The side counts follow from the limits in the mesh test: 24 above 26.0 pixels, 16 down to
    // 14.7, 12 down to 6.57 and 8 below. The last case stands as far off as the second but is four
    // times as large, which brings it back to 24.
    const struct {
        const char* name;
        platform::PrimitiveType mesh;
        float z, scale;
        int sides;
    } cases[] = {
        {"near", platform::PrimitiveType::Sphere, 0, 1, 24},           // 0.5 x 831.4 / 9.5 = 43.8 pixels
        {"twice as far", platform::PrimitiveType::Sphere, 10, 1, 16},  // 21.3
        {"far", platform::PrimitiveType::Capsule, 25, 1, 12},          // 12.0
        {"very far", platform::PrimitiveType::Cylinder, 70, 1, 8},     // 5.2
        {"far but large", platform::PrimitiveType::Sphere, 10, 4, 24},  // 2 x 831.4 / 18 = 92.4
    };
    for (const auto& c : cases) {
        MeshRenderer& renderer = AddRenderer(c.name, {0, 0, c.z});
        renderer.SetMesh(c.mesh);
        renderer.transform().SetLocalScale(Vector3(c.scale));
    }
    // At this distance the cylinder is down to 8 sides, while a cube must stay at detail 0.
    AddRenderer("far cube", {0, 0, 70});
    const auto frame = Frame();
    ASSERT_EQ(frame.opaque.size(), std::size(cases) + 1);
    for (const auto& item : frame.opaque) {
        if (item.mesh == platform::PrimitiveType::Cube) {
            EXPECT_EQ(item.detail, 0) << "a cube has one level";
            continue;
        }
        // The frame is sorted, so items cannot be paired with cases by index. Mesh, z and scale
        // together identify a case: two spheres stand at z = 10 and differ only in scale. Without
        // rotation, the first entry of the model matrix is the x scale.
        const auto* match = std::find_if(std::begin(cases), std::end(cases), [&](const auto& c) {
            return c.mesh == item.mesh && std::abs(item.model[3].z - c.z) < 1e-4f && std::abs(item.model[0].x - c.scale) < 1e-4f;
        });
        // This must stop the test, since the next line reads through the match.
        ASSERT_NE(match, std::end(cases));
        EXPECT_EQ(platform::RoundSides(item.detail), match->sides) << match->name;
    }
    // Neighbours are compared by mesh first and by detail only within the same mesh. The two
    // spheres with 24 sides are created apart, yet must end up in one run.
    for (std::size_t i = 1; i < frame.opaque.size(); ++i)
        EXPECT_TRUE(frame.opaque[i - 1].mesh < frame.opaque[i].mesh ||
                    (frame.opaque[i - 1].mesh == frame.opaque[i].mesh && frame.opaque[i - 1].detail <= frame.opaque[i].detail))
            << "grouped by mesh, then detail, for instancing";
}

TEST_F(SceneFrameTest, RenderersAndMaterialsComeFromContent) {
    // The set-up has already started an engine with a camera of its own. It is stopped first, so
    // that the camera checked below is the one the scene brings.
    StopEngine();
    StartEngine(FixturePath("fixture"));
    LoadScene("Walls");
    const auto frame = Frame();
    ASSERT_EQ(frame.opaque.size(), 2u);
    EXPECT_EQ(frame.opaque[0].mesh, platform::PrimitiveType::Cube);
    EXPECT_FALSE(frame.opaque[0].lit) << "the wall material is unlit";
    EXPECT_FLOAT_EQ(frame.opaque[1].color.g, 0.8f);
    EXPECT_TRUE(platform::Camera::main()->orthographic());

    // The exception is caught by hand because its text matters: it must contain the name BadMesh
    // and also Cube, a mesh name that does exist. If nothing is thrown, FAIL ends the test.
    try {
        LoadScene("BadMesh");
        FAIL() << "an unknown mesh name loads";
    } catch (const platform::ContentError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("BadMesh"), std::string::npos) << message;
        EXPECT_NE(message.find("Cube"), std::string::npos) << message;
    }
}

}  // namespace
