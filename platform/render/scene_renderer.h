#pragma once
// SceneRenderer: draws a SceneFrame with OpenGL into the bound framebuffer (forward, one directional light,
// ambient, fog): opaque meshes instanced by primitive, rope tubes, the sky (or the clear colour) behind them,
// see-through meshes and particles far to near. Needs a current GL context for its whole life.
//
// On a renderer that runs on the CPU (see IsSoftwareRenderer), where every triangle costs binning on this thread
// and every pixel costs shading on the rasterising threads, the frame goes over in parts (see Submitted), the sky
// first, and spheres are ray-cast (see ray_cast_sphere.h). Multisampling is left off there (see OffscreenTarget):
// it doubled the time of a full HD frame.
#include <array>
#include <cstdint>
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
        float normalMatrix[12];  // the model's 3 x 3 inverse transpose up to scale, columns padded to four floats
        float color[4];
    };
    struct ParticleInstance {
        float centreAndSize[4];
        float color[4];
    };
    // A program that fogs, with the locations of the uniforms every such program has.
    struct FogUniforms {
        std::unique_ptr<ShaderProgram> program;
        int viewProjection = -1, cameraPosition = -1, fogColor = -1, fog = -1;
    };
    struct LitProgram {
        FogUniforms fog;
        int lightDirection = -1, lightColor = -1, ambient = -1, litFlag = -1;
    };
    // The lit program that ray-casts spheres (software renderers only).
    struct RayCastProgram {
        LitProgram lit;
        int viewDirection = -1, orthographic = -1, cameraClip = -1, viewClip = -1;
    };
    // The lit programs (round and flat surfaces, ray-cast spheres on a software renderer) and the particle
    // program of one fog mode.
    struct FogPrograms {
        LitProgram round, flat;
        RayCastProgram sphere;
        FogUniforms particle;
        int cameraRight = -1, cameraUp = -1;
    };
    struct SkyProgram {
        std::unique_ptr<ShaderProgram> program;
        int top = -1, bottom = -1;
    };

    void MakeMesh(GpuMesh& mesh, const MeshData& data);
    const GpuMesh& Primitive(PrimitiveType type, int detail, bool facingHalf) const;
    void PointInstances(std::size_t first);
    FogPrograms& ProgramsFor(const SceneFrame& frame);
    void UseWithFog(const FogUniforms& uniforms, const SceneFrame& frame);
    void UseLit(const LitProgram& lit, const SceneFrame& frame);
    void DrawSky(const SceneFrame& frame, bool underEverything);
    void UploadTubes(const SceneFrame& frame);
    void DrawParticles(const SceneFrame& frame, const FogPrograms& programs);
    // A software renderer bins a frame's triangles on this thread and rasterises them on its own threads once
    // they are handed over (flushed). Handing them over in parts of m_PartTriangles lets it rasterise one part
    // while the next is binned. No parts on a GPU (0), where a flush costs and gains nothing.
    void Submitted(std::size_t triangles);
    void Flush();

    std::array<std::unique_ptr<FogPrograms>, 4> m_FogPrograms;  // by fog mode, made on first use
    SkyProgram m_Sky;
    // By primitive and level of detail; cube and quad have only level 0.
    std::array<std::array<GpuMesh, kPrimitiveDetailLevels>, 6> m_Primitives{};
    std::array<std::array<GpuMesh, kPrimitiveDetailLevels>, 6> m_FacingHalves{};  // see FacingHalf
    GpuMesh m_Tubes{};
    GpuMesh m_Octagon{};
    unsigned int m_InstanceBuffer = 0;
    unsigned int m_EmptyVertexArray = 0;
    unsigned int m_ParticleVertexArray = 0, m_ParticleCorners = 0, m_ParticleInstances = 0;
    // Per-frame data, kept to reuse its memory.
    std::vector<Instance> m_Instances;
    enum class DrawnAs : std::uint8_t { Mesh, FacingHalf, RayCast };
    std::vector<DrawnAs> m_DrawnAs;  // per instance
    bool m_Software = false;  // a renderer on the CPU (see IsSoftwareRenderer)
    std::size_t m_PartTriangles = 0, m_TrianglesInPart = 0;
    std::vector<ParticleInstance> m_ParticleData;
    std::vector<MeshVertex> m_TubeVertices;
    std::vector<std::uint32_t> m_TubeIndices;
    std::vector<std::size_t> m_TubeFirstIndex;  // per tube, and the total at the end
};

}  // namespace platform
