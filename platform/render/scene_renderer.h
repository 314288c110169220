#pragma once
// SceneRenderer: draws a SceneFrame with OpenGL into the bound framebuffer (forward, one directional light,
// ambient, fog): sky or clear colour, opaque meshes instanced by primitive, rope tubes, see-through meshes and
// particles far to near. Needs a current GL context for its whole life.
#include <array>
#include <memory>
#include <vector>

#include "platform/render/scene_frame.h"
#include "platform/render/shader_program.h"

namespace platform {

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The viewport is the frame's width x height.
    void Draw(const SceneFrame& frame);

private:
    struct GpuMesh {
        unsigned int vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
        int indexCount = 0;
    };
    struct Instance {
        float model[16];
        float color[4];
        float params[4];  // x: lit
    };
    void MakeMesh(GpuMesh& mesh, const MeshData& data, bool dynamic);
    void PointInstances(std::size_t first);
    void SetLightingUniforms(const SceneFrame& frame);
    void DrawSky(const SceneFrame& frame);
    void DrawParticles(const SceneFrame& frame);

    std::unique_ptr<ShaderProgram> m_Lit, m_Sky, m_Particle;
    std::array<GpuMesh, 6> m_Primitives{};
    GpuMesh m_Tube{};
    unsigned int m_InstanceBuffer = 0;
    unsigned int m_EmptyVertexArray = 0;
    unsigned int m_ParticleVertexArray = 0, m_ParticleCorners = 0, m_ParticleInstances = 0;
    std::vector<Instance> m_Instances;
};

}  // namespace platform
