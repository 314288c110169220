// Screenshots of fixture scenes, probed at a few pixels: the sky gradient, a lit cube, GUI and canvas drawing,
// fog and shared materials, all rendered offscreen on a machine without a display.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/camera.h"
#include "platform/render/draw_2d.h"
#include "platform/render/light.h"
#include "platform/gui/gui.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_device.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/screenshot.h"
#include "platform/content/asset_database.h"
#include "platform/content/type_builder.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::ScreenshotImage;

// Draws a green GUI box, a white GUI label and a yellow canvas rectangle (bottom left, y up).
class ProbeOverlay : public platform::Component {
public:
    void Update() override {
        platform::Draw2D::Rectangle({10, 10, 60, 40}, {1, 1, 0, 1});
    }
    void OnGUI() override {
        platform::GUIStyle green;
        green.normal.background = {0, 1, 0, 1};
        platform::gui::Box({20, 20, 100, 50}, "", green);
        platform::GUIStyle white;
        white.fontSize = 48;
        white.normal.textColor = {1, 1, 1, 1};
        platform::gui::Label({20, 100, 400, 60}, "HELLO", white);
    }
};

}  // namespace

// The types these tests describe in content, registered before an engine of theirs loads any.
static void RegisterTestTypes() {
    platform::RegisterType<ProbeOverlay>("ProbeOverlay");
}

namespace {

struct Rgb {
    int r, g, b;
};

Rgb At(const ScreenshotImage& image, int x, int y) {
    const auto pixel = image.At(x, y);
    return {pixel.r, pixel.g, pixel.b};
}

void ExpectNear(const Rgb& actual, const Color& expected, int tolerance, const char* what) {
    EXPECT_NEAR(actual.r, expected.r * 255, tolerance) << what;
    EXPECT_NEAR(actual.g, expected.g * 255, tolerance) << what;
    EXPECT_NEAR(actual.b, expected.b * 255, tolerance) << what;
}

class ScreenshotTest : public gripling::test::EngineTest {
protected:
    ScreenshotTest() { RegisterTestTypes(); }
    void LoadFixture(const std::string& scene) {
        StartEngine(FixturePath("fixture"));
        LoadScene(scene);
    }
};

TEST_F(ScreenshotTest, ProbesSkyLitCubeGuiAndCanvas) {
    LoadFixture("Probe");
    Step(3);
    // A headless run draws nothing on its own: the GPU appears only for the capture.
    EXPECT_FALSE(engine().Service<platform::RenderDevice>().HasGpu());
    const ScreenshotImage image = platform::CaptureScreenshot();
    ASSERT_EQ(image.width, 540);
    ASSERT_EQ(image.height, 960);

    // The sky: top colour at the top of the screen, bottom colour at the bottom, a blend between.
    const Color top{0.1f, 0.3f, 0.9f}, bottom{0.9f, 0.9f, 0.5f};
    ExpectNear(At(image, 500, 2), top, 6, "sky at the top");
    ExpectNear(At(image, 500, 957), bottom, 6, "sky at the bottom");
    ExpectNear(At(image, 500, 480), {0.5f, 0.6f, 0.7f}, 6, "sky half way");

    // The cube faces the camera in the middle: red, brighter than the ambient light alone would make it.
    const Rgb cube = At(image, 270, 480);
    EXPECT_GT(cube.r, 0.9 * 0.3 * 255 * 1.5) << "the light adds to the ambient";
    EXPECT_LT(cube.g, 60);
    EXPECT_LT(cube.b, 60);

    // The GUI box (top left, y down) and the white label text.
    ExpectNear(At(image, 60, 40), {0, 1, 0}, 2, "GUI box");
    int whiteText = 0;
    for (int y = 100; y < 160; ++y)
        for (int x = 20; x < 200; ++x) {
            const Rgb pixel = At(image, x, y);
            if (pixel.r > 230 && pixel.g > 230 && pixel.b > 230) ++whiteText;
        }
    EXPECT_GT(whiteText, 200) << "the label's glyphs";
    EXPECT_LT(At(image, 380, 130).r, 200) << "no text past the word";

    // The canvas rectangle: 10 to 70 from the left, 10 to 50 from the bottom.
    ExpectNear(At(image, 40, 959 - 30), {1, 1, 0}, 2, "canvas rectangle near the bottom");
    EXPECT_LT(At(image, 40, 85).r, 100) << "the sky, not the rectangle, near the top";
}

TEST_F(ScreenshotTest, WritesAPngOfTheLastFrame) {
    LoadFixture("Probe");
    Step(2);
    gripling::test::TemporaryDirectory folder;
    const auto file = folder.Path() / "shot.png";
    platform::WriteScreenshot(file);
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(width, 540);
    EXPECT_EQ(height, 960);
    const ScreenshotImage image = platform::CaptureScreenshot();
    const std::size_t centre = (480u * 540u + 270u) * 4u;
    EXPECT_EQ(pixels[centre], image.rgba[centre]);
    stbi_image_free(pixels);

    EXPECT_THROW(platform::WriteScreenshot(folder.Path() / "missing" / "shot.png"), platform::InvalidOperationException);
}

TEST_F(ScreenshotTest, FogHidesFarSurfacesInItsColour) {
    LoadFixture("Probe");
    Step(1);
    auto& settings = platform::RenderSettings::Values();
    settings.fog = true;
    settings.fogColor = {1, 0, 1, 1};
    settings.fogMode = platform::FogMode::Linear;
    settings.fogStartDistance = 0;
    settings.fogEndDistance = 5;  // the cube's face is 8.5 away
    Step(1);
    ExpectNear(At(platform::CaptureScreenshot(), 270, 480), {1, 0, 1}, 3, "fully fogged cube");
}

// The cube's face is 8.5 from the camera at the centre of the screen; fog mixes its colour with the fog's by the
// visibility of each mode: linear (end - d) / (end - start), exponential e^-(density d), squared e^-(density d)^2.
TEST_F(ScreenshotTest, EachFogModeFadesTheSurfaceByItsDistance) {
    LoadFixture("Probe");
    Step(1);
    const Rgb clear = At(platform::CaptureScreenshot(), 270, 480);
    const struct {
        const char* name;
        platform::FogMode mode;
        float density, start, end;
        double visible;
    } cases[] = {
        {"linear", platform::FogMode::Linear, 0, 2, 20, (20 - 8.5) / 18},
        {"exponential", platform::FogMode::Exponential, 0.1f, 0, 0, std::exp(-0.85)},
        {"exponential squared", platform::FogMode::ExponentialSquared, 0.1f, 0, 0, std::exp(-0.85 * 0.85)},
    };
    auto& settings = platform::RenderSettings::Values();
    settings.fog = true;
    settings.fogColor = {1, 0, 1, 1};
    for (const auto& c : cases) {
        settings.fogMode = c.mode;
        settings.fogDensity = c.density;
        settings.fogStartDistance = c.start;
        settings.fogEndDistance = c.end;
        Step(1);
        const Rgb fogged = At(platform::CaptureScreenshot(), 270, 480);
        auto expected = [&](int surface, double fog) { return fog * 255 * (1 - c.visible) + surface * c.visible; };
        EXPECT_NEAR(fogged.r, expected(clear.r, 1), 3) << c.name;
        EXPECT_NEAR(fogged.g, expected(clear.g, 0), 3) << c.name;
        EXPECT_NEAR(fogged.b, expected(clear.b, 1), 3) << c.name;
    }
}

// A cube flattened to no depth still has its front face, lit like the full cube's.
TEST_F(ScreenshotTest, AFlattenedCubeIsLitLikeAFullOne) {
    LoadFixture("Probe");
    Step(1);
    const Rgb full = At(platform::CaptureScreenshot(), 270, 480);
    engine().ActiveScene().FindRoot("Cube")->transform().SetLocalScale({3, 3, 0});
    Step(1);
    const Rgb flat = At(platform::CaptureScreenshot(), 270, 480);
    EXPECT_NEAR(flat.r, full.r, 2);
    EXPECT_NEAR(flat.g, full.g, 2);
    EXPECT_NEAR(flat.b, full.b, 2);
}

// A particle is a round dot of its colour facing the camera, solid at its centre and gone outside its size:
// 2 units wide at 10 from the camera is 166 pixels, so 100 pixels off its centre shows the sky.
TEST_F(ScreenshotTest, ParticlesAreRoundDotsOfTheirColourOverTheScene) {
    LoadFixture("Probe");
    engine().ActiveScene().FindRoot("Cube")->SetActive(false);
    Step(1);
    const ScreenshotImage empty = platform::CaptureScreenshot();
    auto& object = engine().CreateObject("Dot");
    auto particles = object.AddComponent<platform::ParticleSystem>();
    particles->startSpeed = 0;
    particles->startSize = 2;
    particles->startLifetime = 100;
    particles->startColor = {1, 0.2f, 0, 1};
    particles->colorOverLifetime = {1, 1, 1, 1};
    particles->shapeRadius = 0;
    particles->Emit(1);
    Step(1);
    const ScreenshotImage image = platform::CaptureScreenshot();
    ExpectNear(At(image, 270, 480), {1, 0.2f, 0}, 3, "the dot's centre");
    for (const auto& [x, y] : {std::pair{370, 480}, std::pair{270, 380}}) {
        const Rgb outside = At(image, x, y), sky = At(empty, x, y);
        EXPECT_NEAR(outside.r, sky.r, 2) << x << ", " << y;
        EXPECT_NEAR(outside.b, sky.b, 2) << x << ", " << y;
    }
    // Past three quarters of its radius (62 pixels) it fades out: at 72 pixels it is partly there.
    const Rgb fading = At(image, 270 + 72, 480), skyThere = At(empty, 270 + 72, 480);
    EXPECT_GT(fading.r, skyThere.r + 20) << "fading, not cut, towards its rim";
    EXPECT_LT(fading.r, 250) << "fading, not cut, towards its rim";
}

// See-through surfaces are drawn over the sky, blended by their alpha: a cube's face, and a sphere's middle.
TEST_F(ScreenshotTest, SeeThroughSurfacesBlendOverTheSky) {
    LoadFixture("Probe");
    platform::GameObject* cube = engine().ActiveScene().FindRoot("Cube");
    ASSERT_NE(cube, nullptr);
    auto renderer = cube->GetComponent<platform::MeshRenderer>();
    for (const auto mesh : {platform::PrimitiveType::Cube, platform::PrimitiveType::Sphere}) {
        renderer->SetMesh(mesh);
        renderer->SetMaterial(platform::AssetDatabase::Current().Load<platform::Material>("ProbeRed"));
        Step(1);
        const Rgb solid = At(platform::CaptureScreenshot(), 270, 480);
        cube->SetActive(false);
        Step(1);
        const Rgb sky = At(platform::CaptureScreenshot(), 270, 480);
        cube->SetActive(true);
        auto halfSeen = platform::Material::CreateCopy(*renderer->material());
        Color color = halfSeen->color();
        color.a = 0.5f;
        halfSeen->SetColor(color);
        renderer->SetMaterial(halfSeen);
        Step(1);
        const Rgb blended = At(platform::CaptureScreenshot(), 270, 480);
        const int kind = static_cast<int>(mesh);
        EXPECT_NEAR(blended.r, (solid.r + sky.r) / 2.0, 3) << "mesh " << kind;
        EXPECT_NEAR(blended.g, (solid.g + sky.g) / 2.0, 3) << "mesh " << kind;
        EXPECT_NEAR(blended.b, (solid.b + sky.b) / 2.0, 3) << "mesh " << kind;
    }
}

// Round primitives are drawn by the half that faces the camera, turned to it. Wherever they stand, however they
// are scaled and turned, and for either kind of camera, they show whole: no sky through them anywhere inside
// the ball their smallest radius spans. A sphere's middle, facing the camera, is lit as a surface facing it.
TEST_F(ScreenshotTest, RoundPrimitivesShowWholeFromEverySide) {
    using platform::PrimitiveType;
    using platform::Vector3;
    LoadFixture("Probe");
    platform::GameObject* object = engine().ActiveScene().FindRoot("Cube");
    ASSERT_NE(object, nullptr);
    auto renderer = object->GetComponent<platform::MeshRenderer>();
    auto camera = platform::Camera::main();
    object->SetActive(false);
    Step(1);
    const ScreenshotImage sky = platform::CaptureScreenshot();
    object->SetActive(true);
    const struct {
        const char* name;
        PrimitiveType mesh;
        Vector3 position, angles, scale;
        bool orthographic;
    } cases[] = {
        {"sphere ahead", PrimitiveType::Sphere, {0, 0, 0}, {0, 0, 0}, {3, 3, 3}, false},
        {"sphere above, seen from below", PrimitiveType::Sphere, {0, 2.5f, -4}, {30, 0, 70}, {2, 2, 2}, false},
        {"sphere low to the left", PrimitiveType::Sphere, {-1.5f, -3, -2}, {-50, 10, 0}, {1.5f, 1.5f, 1.5f}, false},
        {"stretched sphere", PrimitiveType::Sphere, {1, -2, 0}, {10, 40, 0}, {1, 3, 1.5f}, false},
        {"capsule end on", PrimitiveType::Capsule, {0, 0, 0}, {90, 0, 0}, {2, 2, 2}, false},
        {"capsule from below its end", PrimitiveType::Capsule, {1.5f, 4, 0}, {-20, 30, 10}, {1.5f, 1.5f, 1.5f}, false},
        {"cylinder tipped back", PrimitiveType::Cylinder, {0, -3, 0}, {-60, 0, 0}, {2, 1, 2}, false},
        {"cylinder from above", PrimitiveType::Cylinder, {-1, -2.5f, -3}, {0, 25, 0}, {1.5f, 0.8f, 1.5f}, false},
        {"squashed cylinder, orthographic", PrimitiveType::Cylinder, {1, 1, 0}, {45, 45, 0}, {2, 0.5f, 1}, true},
        {"capsule from above, orthographic", PrimitiveType::Capsule, {0, -2, 0}, {60, 0, 20}, {1, 1, 1}, true},
        {"sphere, orthographic", PrimitiveType::Sphere, {2, 2, 0}, {0, 70, 30}, {2, 2, 2}, true},
    };
    const auto light = platform::Light::Active();
    ASSERT_TRUE(light);
    for (const auto& c : cases) {
        renderer->SetMesh(c.mesh);
        object->transform().SetPosition(c.position);
        object->transform().SetEulerAngles(c.angles);
        object->transform().SetLocalScale(c.scale);
        camera->SetOrthographic(c.orthographic);
        Step(1);
        const ScreenshotImage image = platform::CaptureScreenshot();
        const float inside = 0.4f * 0.5f * std::min({c.scale.x, c.scale.y, c.scale.z});
        const auto& placed = camera->transform();
        for (const float right : {-inside, 0.0f, inside})
            for (const float up : {-inside, 0.0f, inside}) {
                const Vector3 screen = camera->WorldToScreenPoint(c.position + placed.right() * right + placed.up() * up);
                const int x = static_cast<int>(screen.x), y = image.height - 1 - static_cast<int>(screen.y);
                const Rgb seen = At(image, x, y), behind = At(sky, x, y);
                EXPECT_GT(std::abs(seen.b - behind.b), 60) << c.name << ": sky through it at " << x << ", " << y;
            }
        if (c.mesh != PrimitiveType::Sphere || c.scale.x != c.scale.y || c.orthographic) continue;
        // The middle's normal points at the camera: red x (ambient + light x cos), as the lit shader works it out.
        const Vector3 normal = glm::normalize(placed.position() - c.position);
        const float cosine = std::max(0.0f, glm::dot(normal, -light->direction()));
        const Color& shine = light->color();
        const float intensity = light->intensity();
        auto lit = [&](float surface, float shade) { return std::min(1.0f, surface * (0.3f + shade * intensity * cosine)); };
        const Color expected{lit(0.9f, shine.r), lit(0.1f, shine.g), lit(0.1f, shine.b)};
        const Vector3 middle = camera->WorldToScreenPoint(c.position);
        ExpectNear(At(image, static_cast<int>(middle.x), image.height - 1 - static_cast<int>(middle.y)), expected, 4, c.name);
    }
}

// Round primitives hide what lies behind them and are hidden by what lies in front, by their true depth, whichever
// is drawn first (ray-cast spheres give their own depth): a sphere in front of the cube shows, one inside it does
// not, one whose centre is inside but whose front pokes out of the face shows there, and a cylinder behind a
// sphere stays behind it.
TEST_F(ScreenshotTest, RoundPrimitivesMeetOtherMeshesAtTheirDepth) {
    using platform::PrimitiveType;
    using platform::Vector3;
    LoadFixture("Probe");  // the red cube, 3 wide, around the origin; the camera 10 in front of it
    const struct {
        const char* name;
        PrimitiveType mesh;
        Vector3 position;
        float size;
        Color color;
    } objects[] = {
        {"sphere in front of the cube", PrimitiveType::Sphere, {1.6f, 1.6f, -2}, 1.4f, {0, 1, 0, 1}},
        {"sphere inside the cube", PrimitiveType::Sphere, {-0.5f, -0.5f, 0}, 1.6f, {0, 1, 0, 1}},
        {"sphere poking out of the face", PrimitiveType::Sphere, {0.8f, -0.8f, -1}, 1.6f, {0, 1, 0, 1}},
        {"sphere before a cylinder", PrimitiveType::Sphere, {-2.2f, 2.6f, -1}, 1.2f, {0, 1, 0, 1}},
        {"cylinder behind the sphere", PrimitiveType::Cylinder, {-2.2f, 2.6f, 1.5f}, 1.4f, {0, 0, 1, 1}},
    };
    for (const auto& o : objects) {
        auto& object = engine().CreateObject(o.name);
        object.transform().SetPosition(o.position);
        object.transform().SetLocalScale(Vector3(o.size));
        auto renderer = object.AddComponent<platform::MeshRenderer>();
        renderer->SetMesh(o.mesh);
        renderer->SetMaterial(platform::Material::Create(o.name, o.color));
    }
    Step(1);
    const ScreenshotImage image = platform::CaptureScreenshot();
    auto camera = platform::Camera::main();
    auto seen = [&](const Vector3& world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return At(image, static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
    };
    const Rgb front = seen({1.6f, 1.6f, -2});
    EXPECT_GT(front.g, front.r + 40) << "the sphere in front covers the cube's corner";
    const Rgb inside = seen({-0.5f, -0.5f, 0});
    EXPECT_GT(inside.r, inside.g + 40) << "the sphere inside the cube is hidden by its face";
    const Rgb poking = seen({0.8f, -0.8f, -1});
    EXPECT_GT(poking.g, poking.r + 40) << "the sphere's front, 0.3 before the face, shows";
    const Rgb before = seen({-2.2f, 2.6f, -1});
    EXPECT_GT(before.g, before.b + 40) << "the sphere hides the cylinder drawn after it";
    const Rgb beside = seen({-2.2f, 2.6f - 0.85f, 1.5f});
    EXPECT_GT(beside.b, beside.g + 40) << "the cylinder shows below the sphere";
}

TEST_F(ScreenshotTest, RecolouringASharedMaterialRecoloursEveryUserAndSwappingOneChangesOnlyIt) {
    LoadFixture("Walls");
    Step(1);
    // Orthographic, size 5, on 540 x 960: 96 pixels a unit; the walls stand at x -1.5 and 1.5.
    const int left = 270 - 144, right = 270 + 144, middle = 480;
    ExpectNear(At(platform::CaptureScreenshot(), left, middle), {0.2f, 0.8f, 0.2f}, 2, "left wall");

    auto wall = platform::AssetDatabase::Current().Load<platform::Material>("ProbeWall");
    wall->SetColor({0.1f, 0.2f, 0.9f, 1});
    Step(1);
    ScreenshotImage image = platform::CaptureScreenshot();
    ExpectNear(At(image, left, middle), {0.1f, 0.2f, 0.9f}, 2, "left wall recoloured");
    ExpectNear(At(image, right, middle), {0.1f, 0.2f, 0.9f}, 2, "right wall recoloured");

    auto own = platform::Material::CreateCopy(*wall);
    own->SetColor({1, 0.5f, 0, 1});
    engine().ActiveScene().FindRoot("Right Wall")->GetComponent<platform::MeshRenderer>()->SetMaterial(own);
    Step(1);
    image = platform::CaptureScreenshot();
    ExpectNear(At(image, left, middle), {0.1f, 0.2f, 0.9f}, 2, "left wall keeps the shared colour");
    ExpectNear(At(image, right, middle), {1, 0.5f, 0}, 2, "right wall has its own");
}

}  // namespace
