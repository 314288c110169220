#pragma once
// SceneFrame: everything the 3D pass of one frame draws, gathered on the CPU from the main camera, the light,
// the render settings, the renderers and the particle systems. It holds values only, so it can be drawn later
// (a screenshot after the run) even if objects have been destroyed since.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/mesh_data.h"
#include "platform/render/render_settings.h"

namespace platform {

struct SceneDrawItem {
    PrimitiveType mesh = PrimitiveType::Cube;
    int detail = 0;  // level of detail of the mesh (see PrimitiveDetailFor), from its size on the screen
    Matrix4 model{1.0f};
    Color color;
    bool lit = true;
    float distance = 0;  // from the camera, for drawing see-through items far to near
};

struct SceneTube {
    MeshData mesh;  // world space
    Color color;
    bool lit = true;
};

struct SceneBillboard {
    Vector3 position;
    float size = 1;
    Color color;
};

struct SceneFrame {
    int width = 0, height = 0;
    bool hasCamera = false;
    Matrix4 view{1.0f}, projection{1.0f};
    Vector3 cameraPosition{0}, cameraRight{1, 0, 0}, cameraUp{0, 1, 0};

    // Background: the sky gradient, or a plain colour.
    bool skyGradient = false;
    Color skyTop, skyBottom;
    Color clearColor{0, 0, 0, 1};

    bool hasLight = false;
    Vector3 lightDirection{0, 0, 1};
    Color lightColor{0, 0, 0, 1};  // colour x intensity
    Color ambient;
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor;
    float fogDensity = 0, fogStart = 0, fogEnd = 0;

    std::vector<SceneDrawItem> opaque;       // grouped by mesh, detail and lit
    std::vector<SceneDrawItem> transparent;  // far to near
    std::vector<SceneTube> tubes;
    std::vector<SceneBillboard> particles;  // far to near
};

// The frame of the engine's loaded scenes as they are now, for a screen of `width` x `height` pixels.
SceneFrame CollectSceneFrame(int width, int height);

}  // namespace platform
