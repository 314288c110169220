/*
 * Copies the loaded scenes into one SceneFrame, in an order the later steps rely on. The screen
 * size and the camera come first, because distances, levels of detail and the far to near orders
 * are worked out from them. Renderers are then split into tubes, opaque items and see-through
 * items, and the particles of all systems are joined in one list. Lists whose order matters are
 * sorted once filled, so SceneRenderer can walk them from front to back as they are.
 */
#include "platform/render/scene_frame.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_world.h"
#include "platform/render/rope_renderer.h"
#include "platform/scene/transform.h"

namespace platform {
namespace {

// Alpha 1 keeps a renderer without a material in the opaque list.
constexpr Color kNoMaterialColor{0.8f, 0.8f, 0.8f, 1};

void CollectCamera(SceneFrame& frame, const RenderSettingsValues& settings) {
    Ref<Camera> camera = Camera::main();
    if (!camera) return;
    frame.hasCamera = true;
    frame.view = camera->worldToCameraMatrix();
    frame.projection = camera->projectionMatrix();
    const Transform& placed = camera->transform();
    frame.cameraPosition = placed.position();
    frame.cameraRight = placed.right();
    frame.cameraUp = placed.up();
    frame.clearColor = camera->backgroundColor();
    // The gradient needs both the camera's flag and a skybox material; otherwise the background
    // stays the plain clear colour.
    if (camera->clearFlags() == CameraClearFlags::Skybox && settings.skybox) {
        const Material& sky = *settings.skybox;
        frame.skyGradient = true;
        if (sky.shader() == MaterialShader::SkyGradient) {
            frame.skyTop = sky.topColor();
            frame.skyBottom = sky.bottomColor();
        } else {
            // Any other shader gives one colour for both ends, so the gradient pass paints a plain
            // sky.
            frame.skyTop = frame.skyBottom = sky.color();
        }
    }
}

void CollectLighting(SceneFrame& frame, const RenderSettingsValues& settings) {
    frame.ambient = settings.ambientLight;
    frame.fog = settings.fog;
    frame.fogMode = settings.fogMode;
    frame.fogColor = settings.fogColor;
    frame.fogDensity = settings.fogDensity;
    frame.fogStart = settings.fogStartDistance;
    frame.fogEnd = settings.fogEndDistance;
    // Without an active light the frame keeps its black light colour, and lit surfaces get the
    // ambient light alone.
    if (Ref<Light> light = Light::Active()) {
        frame.hasLight = true;
        frame.lightDirection = light->direction();
        const Color& c = light->color();
        frame.lightColor = {c.r * light->intensity(), c.g * light->intensity(), c.b * light->intensity(), 1};
    }
}

bool Drawn(const Component& component) { return !component.IsDestroying() && component.IsActiveAndEnabled(); }

bool IsRound(PrimitiveType mesh) { return mesh != PrimitiveType::Cube && mesh != PrimitiveType::Quad; }

// The level of detail of a round primitive: the radius of its widest round section (0.5 x its largest scale)
// in pixels, seen from its distance (perspective) or at the view's scale (orthographic).
int DetailOf(const SceneFrame& frame, const SceneDrawItem& item) {
    if (!IsRound(item.mesh)) return 0;
    const float scale = std::max({glm::length(Vector3(item.model[0])), glm::length(Vector3(item.model[1])),
                                  glm::length(Vector3(item.model[2]))});
    const float radius = 0.5f * scale;
    // Half the screen height times the projection's y scale gives the pixels one unit covers at
    // distance 1. With 1080 pixels and a 60 degree view that is 540 x 1.732, about 935, so a
    // sphere of radius 0.5 whose centre is 10.5 away has depth 10 and a radius of about 47 pixels.
    const float pixelsPerUnitAtOne = 0.5f * static_cast<float>(frame.height) * std::abs(frame.projection[1][1]);
    const bool orthographic = frame.projection[3][3] == 1.0f;
    // Nearest the camera the object's surface can be, so the detail never falls short where it is seen.
    const float depth = item.distance - radius;
    // The camera is within the object's radius: dividing by this depth would give an infinite or
    // negative size.
    if (!orthographic && depth <= 0) return 0;
    const float radiusPixels = radius * pixelsPerUnitAtOne / (orthographic ? 1.0f : depth);
    return PrimitiveDetailFor(radiusPixels);
}

}  // namespace

SceneFrame CollectSceneFrame(int width, int height) {
    SceneFrame frame;
    frame.width = width;
    frame.height = height;
    const RenderSettingsValues& settings = RenderSettings::Values();
    CollectCamera(frame, settings);
    CollectLighting(frame, settings);
    if (!frame.hasCamera) return frame;

    // Shared by all ropes to reuse its storage; CollectPoints clears it first.
    std::vector<Vector3> ropePoints;
    for (const auto& entry : RenderWorld::Get().renderers) {
        MeshRenderer* renderer = entry.Get();
        if (!renderer || !Drawn(*renderer)) continue;
        const Material* material = renderer->material().Get();
        const Color color = material ? material->color() : kNoMaterialColor;
        const bool lit = !material || material->shader() == MaterialShader::Lit;
        if (auto* rope = dynamic_cast<RopeRenderer*>(renderer)) {
            rope->CollectPoints(ropePoints);
            SceneTube tube;
            AppendTube(tube.mesh, ropePoints, rope->radius(), rope->sides());
            // A rope that gave no triangles adds nothing to the frame.
            if (tube.mesh.indices.empty()) continue;
            tube.color = color;
            tube.lit = lit;
            frame.tubes.push_back(std::move(tube));
            continue;
        }
        SceneDrawItem item;
        item.mesh = renderer->mesh();
        item.model = renderer->transform().localToWorldMatrix();
        item.color = color;
        item.lit = lit;
        item.distance = glm::length(Vector3(item.model[3]) - frame.cameraPosition);
        // Reads the mesh, model and distance, so these must be set before.
        item.detail = DetailOf(frame, item);
        (color.a < 1 ? frame.transparent : frame.opaque).push_back(item);
    }
    // SceneRenderer draws each run of neighbours with equal mesh, detail and lit in one instanced
    // call, so equal items must be adjacent. Lit items come before unlit ones.
    std::stable_sort(frame.opaque.begin(), frame.opaque.end(), [](const SceneDrawItem& a, const SceneDrawItem& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.detail != b.detail ? a.detail < b.detail : a.lit > b.lit;
    });
    // These are blended without writing depth, so the drawing order alone decides which lies on
    // top. The distance is to the object's origin.
    std::stable_sort(frame.transparent.begin(), frame.transparent.end(),
                     [](const SceneDrawItem& a, const SceneDrawItem& b) { return a.distance > b.distance; });

    for (const auto& entry : RenderWorld::Get().particleSystems) {
        ParticleSystem* system = entry.Get();
        if (!system || !Drawn(*system)) continue;
        for (const auto& particle : system->particles())
            frame.particles.push_back({particle.position, system->SizeOf(particle), system->ColorOf(particle)});
    }
    // Sorted across all systems, as particles of different systems can overlap on the screen.
    std::stable_sort(frame.particles.begin(), frame.particles.end(), [&](const SceneBillboard& a, const SceneBillboard& b) {
        return glm::length(a.position - frame.cameraPosition) > glm::length(b.position - frame.cameraPosition);
    });
    return frame;
}

}  // namespace platform
