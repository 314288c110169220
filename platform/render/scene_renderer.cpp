#include "platform/render/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/gtc/type_ptr.hpp>
#include <numbers>
#include <optional>
#include <string>

#include "platform/device/gl_api.h"
#include "platform/render/facing_half.h"
#include "platform/render/ray_cast_sphere.h"

namespace platform {
namespace {

// The normal matrix (the inverse transpose of the model's 3 x 3, up to scale) comes with each instance: the CPU
// makes it once per object instead of every vertex inverting it. Whether the surface is lit is a uniform of each
// draw (draws are grouped by it).
//
// The light is worked out per vertex, where a software renderer pays for it once instead of at every pixel, and
// the pixels get as few interpolated values as the look needs. Two kinds of surfaces (FLAT_SURFACES 1 or 0):
// - The faces of cubes and quads are flat, each with its own vertices: the light is the same over a face, so the
//   lit colour is not interpolated (flat), and the fog is worked out per pixel, as faces can be large.
// - Round meshes have small facets (see PrimitiveDetailFor) over which light and fog change smoothly: the lit and
//   fogged colour is worked out at the vertices and interpolated.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Model0;
layout(location = 3) in vec4 a_Model1;
layout(location = 4) in vec4 a_Model2;
layout(location = 5) in vec4 a_Model3;
layout(location = 6) in vec4 a_NormalMatrix0;
layout(location = 7) in vec4 a_NormalMatrix1;
layout(location = 8) in vec4 a_NormalMatrix2;
layout(location = 9) in vec4 a_Color;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraPosition;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
uniform float u_Lit;
#if FLAT_SURFACES
flat out vec4 v_Color;
out vec3 v_FromCamera;
#else
out vec4 v_Color;
#endif
void main() {
    vec4 world = mat4(a_Model0, a_Model1, a_Model2, a_Model3) * vec4(a_Position, 1.0);
    vec3 normal = normalize(mat3(a_NormalMatrix0.xyz, a_NormalMatrix1.xyz, a_NormalMatrix2.xyz) * a_Normal);
    float diffuse = max(dot(normal, -u_LightDirection), 0.0);
    vec3 lit = a_Color.rgb * mix(vec3(1.0), u_Ambient + u_LightColor * diffuse, u_Lit);
#if FLAT_SURFACES
    v_Color = vec4(lit, a_Color.a);
    v_FromCamera = world.xyz - u_CameraPosition;
#else
    v_Color = vec4(ApplyFog(lit, FogVisibility(world.xyz - u_CameraPosition)), a_Color.a);
#endif
    gl_Position = u_ViewProjection * world;
}
)";

// Fog, one program per mode (FOG_MODE 0 none, 1 linear, 2 exponential, 3 exponential squared) so that no pixel
// pays for the modes not in use: how much of a surface shows through, from the vector between camera and
// surface. u_Fog (see FogParameters): linear, x * distance + y; exponential, 2^(x * distance); exponential
// squared, 2^(x * distance^2).
constexpr const char* kFogVisibility = R"(
uniform vec2 u_Fog;
float FogVisibility(vec3 fromCamera) {
#if FOG_MODE == 1
    return clamp(u_Fog.x * length(fromCamera) + u_Fog.y, 0.0, 1.0);
#elif FOG_MODE == 2
    return clamp(exp2(u_Fog.x * length(fromCamera)), 0.0, 1.0);
#elif FOG_MODE == 3
    return clamp(exp2(u_Fog.x * dot(fromCamera, fromCamera)), 0.0, 1.0);
#else
    return 1.0;
#endif
}
)";

constexpr const char* kApplyFog = R"(
uniform vec3 u_FogColor;
vec3 ApplyFog(vec3 color, float visible) {
#if FOG_MODE == 0
    return color;
#else
    return mix(u_FogColor, color, visible);
#endif
}
)";

constexpr const char* kLitFragment = R"(
#if FLAT_SURFACES
flat in vec4 v_Color;
in vec3 v_FromCamera;
#else
in vec4 v_Color;
#endif
out vec4 o_Color;
void main() {
#if FLAT_SURFACES
    o_Color = vec4(ApplyFog(v_Color.rgb, FogVisibility(v_FromCamera)), v_Color.a);
#else
    o_Color = v_Color;
#endif
}
)";

// A triangle covering the screen, from the vertex index alone, clockwise like the meshes' front faces. The
// gradient is linear in the height, so its colour is interpolated from the corners (the far corner lies off the
// screen, beyond the top colour).
constexpr const char* kSkyVertex = R"(
uniform vec4 u_Top;
uniform vec4 u_Bottom;
out vec4 v_Color;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 2), float((gl_VertexID << 1) & 2));
    v_Color = mix(u_Bottom, u_Top, corner.y);
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec4 v_Color;
out vec4 o_Color;
void main() {
    o_Color = v_Color;
}
)";

// Particles face the camera, so all of a particle is about as far from it: its fog is worked out per vertex.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_Corner;
layout(location = 1) in vec4 a_Centre;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraPosition;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;
out vec2 v_Corner;
out vec4 v_Color;
out float v_Visible;
void main() {
    vec3 world = a_Centre.xyz + (u_CameraRight * a_Corner.x + u_CameraUp * a_Corner.y) * a_Centre.w;
    v_Corner = a_Corner;
    v_Color = a_Color;
    v_Visible = FogVisibility(world - u_CameraPosition);
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(
in vec2 v_Corner;
in vec4 v_Color;
in float v_Visible;
out vec4 o_Color;
void main() {
    float radius = length(v_Corner) * 2.0;
    float alpha = v_Color.a * (1.0 - smoothstep(0.75, 1.0, radius));
    if (alpha <= 0.002) discard;
    o_Color = vec4(ApplyFog(v_Color.rgb, v_Visible), alpha);
}
)";

// Triangles in a part of the frame on a software renderer (see SceneRenderer::Submitted): a part is handed over
// once a draw brings it to this many. Full HD frames ran about as fast with parts of 1000 to 5000; handing over
// after every draw made a level's frame twice as slow, as each part costs the rasterisers a pass over the tiles.
constexpr std::size_t kSoftwarePartTriangles = 3000;

bool IsFlat(PrimitiveType mesh) { return mesh == PrimitiveType::Cube || mesh == PrimitiveType::Quad; }

int FogModeCode(const SceneFrame& frame) {
    if (!frame.fog) return 0;
    switch (frame.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

// u_Fog for the mode's program (see kFogFunction): e^-x is 2^(-x log2 e).
Vector2 FogParameters(const SceneFrame& frame) {
    constexpr float kLog2E = std::numbers::log2e_v<float>;
    if (!frame.fog) return {0, 0};
    switch (frame.fogMode) {
        case FogMode::Linear: {
            const float range = std::max(frame.fogEnd - frame.fogStart, 0.0001f);
            return {-1.0f / range, frame.fogEnd / range};
        }
        case FogMode::Exponential: return {-frame.fogDensity * kLog2E, 0};
        case FogMode::ExponentialSquared: return {-frame.fogDensity * frame.fogDensity * kLog2E, 0};
    }
    return {0, 0};
}

void SetVector3(int location, const Vector3& value) { glUniform3f(location, value.x, value.y, value.z); }
void SetColor3(int location, const Color& value) { glUniform3f(location, value.r, value.g, value.b); }
void SetMatrix(int location, const Matrix4& value) { glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value)); }

// Fills a stream buffer for this frame's draws. New storage every frame (orphaning) rather than writing into
// the old: a driver still drawing the previous frame from it would otherwise have to wait.
void Stream(GLenum target, unsigned int buffer, std::size_t bytes, const void* data) {
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
}

}  // namespace

SceneRenderer::SceneRenderer() {
    m_Software = IsSoftwareRenderer();
    if (m_Software) m_PartTriangles = kSoftwarePartTriangles;
    glGenBuffers(1, &m_InstanceBuffer);
    for (std::size_t type = 0; type < m_Primitives.size(); ++type) {
        const auto primitive = static_cast<PrimitiveType>(type);
        const bool round = primitive != PrimitiveType::Cube && primitive != PrimitiveType::Quad;
        for (int level = 0; level < (round ? kPrimitiveDetailLevels : 1); ++level) {
            const auto at = static_cast<std::size_t>(level);
            MakeMesh(m_Primitives[type][at], PrimitiveMesh(primitive, level));
            if (HasFacingHalf(primitive)) MakeMesh(m_FacingHalves[type][at], FacingHalf(PrimitiveMesh(primitive, level), primitive));
        }
    }
    MakeMesh(m_Tubes, MeshData{});
    {
        // The octagon of ray-cast spheres (see kRayCastSphereVertex), holding the unit circle.
        MeshData octagon;
        const float corner = 1.0f / std::cos(std::numbers::pi_v<float> / 8);
        for (int k = 0; k < 8; ++k) {
            const float angle = std::numbers::pi_v<float> / 4 * static_cast<float>(k);
            octagon.vertices.push_back({Vector3(std::cos(angle), std::sin(angle), 0) * corner, Vector3(0, 0, -1)});
        }
        for (std::uint32_t k = 1; k + 1 < 8; ++k) octagon.indices.insert(octagon.indices.end(), {0, k, k + 1});
        MakeMesh(m_Octagon, octagon);
    }
    glGenVertexArrays(1, &m_EmptyVertexArray);

    // Particles: one quad of corners, and per particle its centre, size and colour.
    glGenVertexArrays(1, &m_ParticleVertexArray);
    glBindVertexArray(m_ParticleVertexArray);
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenBuffers(1, &m_ParticleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenBuffers(1, &m_ParticleInstances);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleInstances);
    for (int location = 1; location <= 2; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>((location - 1) * 4 * sizeof(float))));
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);

    m_Sky.program = std::make_unique<ShaderProgram>("sky", kSkyVertex, kSkyFragment);
    m_Sky.top = m_Sky.program->Uniform("u_Top");
    m_Sky.bottom = m_Sky.program->Uniform("u_Bottom");
}

SceneRenderer::~SceneRenderer() {
    auto release = [](GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    };
    for (auto* meshes : {&m_Primitives, &m_FacingHalves})
        for (auto& levels : *meshes)
            for (auto& mesh : levels)
                if (mesh.vertexArray) release(mesh);
    release(m_Tubes);
    release(m_Octagon);
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteVertexArrays(1, &m_EmptyVertexArray);
    glDeleteVertexArrays(1, &m_ParticleVertexArray);
    glDeleteBuffers(1, &m_ParticleCorners);
    glDeleteBuffers(1, &m_ParticleInstances);
}

void SceneRenderer::MakeMesh(GpuMesh& mesh, const MeshData& data) {
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(data.indices.size());
    for (int location = 2; location <= 9; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

const SceneRenderer::GpuMesh& SceneRenderer::Primitive(PrimitiveType type, int detail, bool facingHalf) const {
    const auto at = static_cast<std::size_t>(std::clamp(detail, 0, kPrimitiveDetailLevels - 1));
    const auto kind = static_cast<std::size_t>(type);
    if (facingHalf && m_FacingHalves[kind][at].vertexArray) return m_FacingHalves[kind][at];
    const auto& levels = m_Primitives[kind];
    return levels[at].vertexArray ? levels[at] : levels[0];
}

// Points the bound vertex array's instance attributes at instance `first` of the instance buffer (OpenGL ES 3.0
// has no base instance, so each draw re-points them).
void SceneRenderer::PointInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    const std::size_t base = first * sizeof(Instance);
    auto point = [base](int location, int size, std::size_t offset) {
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(base + offset)));
    };
    for (int column = 0; column < 4; ++column)
        point(2 + column, 4, offsetof(Instance, model) + static_cast<std::size_t>(column) * 4 * sizeof(float));
    for (int column = 0; column < 3; ++column)
        point(6 + column, 4, offsetof(Instance, normalMatrix) + static_cast<std::size_t>(column) * 4 * sizeof(float));
    point(9, 4, offsetof(Instance, color));
}

SceneRenderer::FogPrograms& SceneRenderer::ProgramsFor(const SceneFrame& frame) {
    const int mode = FogModeCode(frame);
    std::unique_ptr<FogPrograms>& programs = m_FogPrograms[static_cast<std::size_t>(mode)];
    if (programs) return *programs;
    // Made on first use: most scenes use one fog mode, and each program costs a compile.
    programs = std::make_unique<FogPrograms>();
    const std::string fog = "#define FOG_MODE " + std::to_string(mode) + "\n" + kFogVisibility;
    auto bind = [](FogUniforms& uniforms, std::unique_ptr<ShaderProgram> program) {
        uniforms.viewProjection = program->Uniform("u_ViewProjection");
        uniforms.cameraPosition = program->Uniform("u_CameraPosition");
        uniforms.fogColor = program->Uniform("u_FogColor");
        uniforms.fog = program->Uniform("u_Fog");
        uniforms.program = std::move(program);
    };
    for (const bool flat : {false, true}) {
        LitProgram& lit = flat ? programs->flat : programs->round;
        // Round surfaces fog in the vertex shader, flat ones in the fragment shader.
        const std::string kind = fog + "#define FLAT_SURFACES " + (flat ? "1" : "0") + "\n" + kApplyFog;
        bind(lit.fog, std::make_unique<ShaderProgram>(flat ? "lit flat" : "lit round", kind + kLitVertex,
                                                      kind + kLitFragment));
        lit.lightDirection = lit.fog.program->Uniform("u_LightDirection");
        lit.lightColor = lit.fog.program->Uniform("u_LightColor");
        lit.ambient = lit.fog.program->Uniform("u_Ambient");
        lit.litFlag = lit.fog.program->Uniform("u_Lit");
    }
    if (m_Software) {
        RayCastProgram& ray = programs->sphere;
        const std::string kind = fog + kApplyFog;
        bind(ray.lit.fog, std::make_unique<ShaderProgram>("ray-cast sphere", kind + kRayCastSphereVertex,
                                                          kind + kRayCastSphereFragment));
        ray.lit.lightDirection = ray.lit.fog.program->Uniform("u_LightDirection");
        ray.lit.lightColor = ray.lit.fog.program->Uniform("u_LightColor");
        ray.lit.ambient = ray.lit.fog.program->Uniform("u_Ambient");
        ray.lit.litFlag = ray.lit.fog.program->Uniform("u_Lit");
        ray.viewDirection = ray.lit.fog.program->Uniform("u_ViewDirection");
        ray.orthographic = ray.lit.fog.program->Uniform("u_Orthographic");
        ray.cameraClip = ray.lit.fog.program->Uniform("u_CameraClip");
        ray.viewClip = ray.lit.fog.program->Uniform("u_ViewClip");
    }
    bind(programs->particle,
         std::make_unique<ShaderProgram>("particle", fog + kParticleVertex, fog + kApplyFog + kParticleFragment));
    programs->cameraRight = programs->particle.program->Uniform("u_CameraRight");
    programs->cameraUp = programs->particle.program->Uniform("u_CameraUp");
    return *programs;
}

void SceneRenderer::UseLit(const LitProgram& lit, const SceneFrame& frame) {
    UseWithFog(lit.fog, frame);
    SetVector3(lit.lightDirection, frame.hasLight ? frame.lightDirection : Vector3(0, 0, 1));
    SetColor3(lit.lightColor, frame.hasLight ? frame.lightColor : Color{0, 0, 0, 1});
    SetColor3(lit.ambient, frame.ambient);
}

void SceneRenderer::UseWithFog(const FogUniforms& uniforms, const SceneFrame& frame) {
    uniforms.program->Use();
    SetMatrix(uniforms.viewProjection, frame.projection * frame.view);
    SetVector3(uniforms.cameraPosition, frame.cameraPosition);
    SetColor3(uniforms.fogColor, frame.fogColor);
    const Vector2 fog = FogParameters(frame);
    glUniform2f(uniforms.fog, fog.x, fog.y);
}

// The sky lies on the far plane. A GPU draws it after the opaque meshes, depth-tested: only the pixels that
// nothing covers pay for it. A software renderer fills it first, under everything and untested, as a part of its
// own that is rasterised while the meshes are binned (see Submitted).
void SceneRenderer::DrawSky(const SceneFrame& frame, bool underEverything) {
    m_Sky.program->Use();
    glUniform4f(m_Sky.top, frame.skyTop.r, frame.skyTop.g, frame.skyTop.b, 1);
    glUniform4f(m_Sky.bottom, frame.skyBottom.r, frame.skyBottom.g, frame.skyBottom.b, 1);
    if (underEverything) glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    if (underEverything) glEnable(GL_DEPTH_TEST);
}

void SceneRenderer::DrawParticles(const SceneFrame& frame, const FogPrograms& programs) {
    if (frame.particles.empty()) return;
    m_ParticleData.clear();
    for (const auto& particle : frame.particles)
        m_ParticleData.push_back({{particle.position.x, particle.position.y, particle.position.z, particle.size},
                                  {particle.color.r, particle.color.g, particle.color.b, particle.color.a}});
    UseWithFog(programs.particle, frame);
    SetVector3(programs.cameraRight, frame.cameraRight);
    SetVector3(programs.cameraUp, frame.cameraUp);
    glBindVertexArray(m_ParticleVertexArray);
    Stream(GL_ARRAY_BUFFER, m_ParticleInstances, m_ParticleData.size() * sizeof(ParticleInstance), m_ParticleData.data());
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.particles.size()));
    glDepthMask(GL_TRUE);
}

// All tubes of the frame in one vertex and one index buffer, indices rebased onto the joined vertices.
void SceneRenderer::UploadTubes(const SceneFrame& frame) {
    m_TubeVertices.clear();
    m_TubeIndices.clear();
    m_TubeFirstIndex.clear();
    for (const auto& tube : frame.tubes) {
        const auto base = static_cast<std::uint32_t>(m_TubeVertices.size());
        m_TubeFirstIndex.push_back(m_TubeIndices.size());
        m_TubeVertices.insert(m_TubeVertices.end(), tube.mesh.vertices.begin(), tube.mesh.vertices.end());
        for (const std::uint32_t index : tube.mesh.indices) m_TubeIndices.push_back(base + index);
    }
    m_TubeFirstIndex.push_back(m_TubeIndices.size());
    glBindVertexArray(m_Tubes.vertexArray);
    Stream(GL_ARRAY_BUFFER, m_Tubes.vertexBuffer, m_TubeVertices.size() * sizeof(MeshVertex), m_TubeVertices.data());
    Stream(GL_ELEMENT_ARRAY_BUFFER, m_Tubes.indexBuffer, m_TubeIndices.size() * sizeof(std::uint32_t),
           m_TubeIndices.data());
}

void SceneRenderer::Submitted(std::size_t triangles) {
    if (!m_PartTriangles) return;
    m_TrianglesInPart += triangles;
    if (m_TrianglesInPart >= m_PartTriangles) Flush();
}

void SceneRenderer::Flush() {
    if (!m_PartTriangles) return;
    glFlush();
    m_TrianglesInPart = 0;
}

void SceneRenderer::Draw(const SceneFrame& frame) {
    m_TrianglesInPart = 0;
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    // Depth and stencil are cleared together even though only depth is used: clearing depth alone would make a
    // software renderer keep the stencil bits of every pixel by hand. The sky paints every pixel left, so the
    // colour needs no clear under it.
    const Color& clear = frame.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClearDepth(1.0);
    glClearStencil(0);
    const bool sky = frame.hasCamera && frame.skyGradient;
    glClear((sky ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (!frame.hasCamera) return;

    // Instances of the whole frame in one buffer: opaque (grouped by mesh, detail and lighting), then see-through,
    // then tubes. Unless its model turns it inside out (or flat), where facing is not kept, a sphere is ray-cast on
    // a software renderer (see kRayCastSphereVertex), and other round primitives are drawn by their half that
    // faces the camera (see FacingHalf), turned to it.
    m_Instances.clear();
    m_DrawnAs.clear();
    const bool orthographic = frame.projection[3][3] == 1.0f;
    const Vector3 towardViewer = -glm::cross(frame.cameraRight, frame.cameraUp);  // the camera looks along r x u
    auto addInstance = [&](Matrix4 model, const Color& color, std::optional<PrimitiveType> mesh) {
        Vector3 x(model[0]), y(model[1]), z(model[2]);
        const float determinant = glm::dot(x, glm::cross(y, z));
        DrawnAs drawnAs = DrawnAs::Mesh;
        if (mesh && HasFacingHalf(*mesh) && determinant > 0)
            drawnAs = m_Software && *mesh == PrimitiveType::Sphere ? DrawnAs::RayCast : DrawnAs::FacingHalf;
        m_DrawnAs.push_back(drawnAs);
        if (drawnAs == DrawnAs::FacingHalf) {
            // The camera in the local space: the inverse of the model's 3 x 3 is its cofactors over its determinant.
            const Vector3 toward = orthographic ? towardViewer : frame.cameraPosition - Vector3(model[3]);
            const Vector3 local(glm::dot(glm::cross(y, z), toward), glm::dot(glm::cross(z, x), toward),
                                glm::dot(glm::cross(x, y), toward));
            const glm::mat3 turned = glm::mat3(model) * FacingTurn(*mesh, local);
            model = Matrix4(Vector4(turned[0], 0), Vector4(turned[1], 0), Vector4(turned[2], 0), model[3]);
            x = turned[0];
            y = turned[1];
            z = turned[2];
        }
        Instance instance{};
        std::memcpy(instance.model, glm::value_ptr(model), sizeof instance.model);
        // The cofactors of the model's 3 x 3 are its inverse transpose times the determinant: the same directions
        // (the sign put right; shading normalises), and still defined for an object flattened to zero on an axis.
        const float side = determinant < 0 ? -1.0f : 1.0f;
        const glm::mat3 normalMatrix(glm::cross(y, z) * side, glm::cross(z, x) * side, glm::cross(x, y) * side);
        for (int column = 0; column < 3; ++column)
            std::memcpy(&instance.normalMatrix[column * 4], glm::value_ptr(normalMatrix[column]), 3 * sizeof(float));
        instance.color[0] = color.r;
        instance.color[1] = color.g;
        instance.color[2] = color.b;
        instance.color[3] = color.a;
        m_Instances.push_back(instance);
    };
    for (const auto& item : frame.opaque) addInstance(item.model, item.color, item.mesh);
    for (const auto& item : frame.transparent) addInstance(item.model, item.color, item.mesh);
    for (const auto& tube : frame.tubes) addInstance(Matrix4(1.0f), tube.color, std::nullopt);
    Stream(GL_ARRAY_BUFFER, m_InstanceBuffer, m_Instances.size() * sizeof(Instance), m_Instances.data());

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips z (the scene looks along +z), so outward faces reach the screen clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    FogPrograms& programs = ProgramsFor(frame);
    const bool skyFirst = sky && m_PartTriangles > 0;
    if (skyFirst) {
        DrawSky(frame, true);
        Flush();
    }
    // Each program's uniforms are set once a frame, when it is first used.
    const LitProgram* inUse = nullptr;
    std::array<const LitProgram*, 3> set{};  // round, flat and sphere, as they come
    auto use = [&](const LitProgram& lit) -> const LitProgram& {
        auto* const end = std::find(set.begin(), set.end(), nullptr);
        if (std::find(set.begin(), end, &lit) == end) {
            UseLit(lit, frame);
            *end = &lit;
            if (&lit == &programs.sphere.lit) {
                const RayCastProgram& ray = programs.sphere;
                SetVector3(ray.viewDirection, -towardViewer);
                glUniform1f(ray.orthographic, orthographic ? 1.0f : 0.0f);
                const Matrix4 viewProjection = frame.projection * frame.view;
                const Vector4 cameraClip = viewProjection * Vector4(frame.cameraPosition, 1);
                const Vector4 viewClip = viewProjection * Vector4(-towardViewer, 0);
                glUniform2f(ray.cameraClip, cameraClip.z, cameraClip.w);
                glUniform2f(ray.viewClip, viewClip.z, viewClip.w);
            }
        } else if (inUse != &lit) {
            lit.fog.program->Use();
        }
        inUse = &lit;
        return lit;
    };
    // Draws `count` instances from `first` of a primitive as m_DrawnAs says.
    auto drawInstances = [&](const SceneDrawItem& item, std::size_t first, std::size_t count) {
        const DrawnAs drawnAs = m_DrawnAs[first];
        const LitProgram& lit = drawnAs == DrawnAs::RayCast ? programs.sphere.lit
                                : IsFlat(item.mesh)          ? programs.flat
                                                             : programs.round;
        glUniform1f(use(lit).litFlag, item.lit ? 1.0f : 0.0f);
        const GpuMesh& mesh = drawnAs == DrawnAs::RayCast ? m_Octagon
                                                          : Primitive(item.mesh, item.detail, drawnAs == DrawnAs::FacingHalf);
        glBindVertexArray(mesh.vertexArray);
        PointInstances(first);
        // The octagon faces the camera whichever way it winds.
        if (drawnAs == DrawnAs::RayCast) glDisable(GL_CULL_FACE);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
        if (drawnAs == DrawnAs::RayCast) glEnable(GL_CULL_FACE);
        Submitted(static_cast<std::size_t>(mesh.indexCount / 3) * count);
    };

    std::size_t at = 0;
    while (at < frame.opaque.size()) {
        std::size_t end = at;
        const SceneDrawItem& first = frame.opaque[at];
        while (end < frame.opaque.size() && frame.opaque[end].mesh == first.mesh &&
               frame.opaque[end].detail == first.detail && frame.opaque[end].lit == first.lit &&
               m_DrawnAs[end] == m_DrawnAs[at])
            ++end;
        drawInstances(first, at, end - at);
        at = end;
    }

    if (!frame.tubes.empty()) {
        UploadTubes(frame);
        const std::size_t firstTube = frame.opaque.size() + frame.transparent.size();
        for (std::size_t i = 0; i < frame.tubes.size(); ++i) {
            PointInstances(firstTube + i);
            glUniform1f(use(programs.round).litFlag, frame.tubes[i].lit ? 1.0f : 0.0f);
            const std::size_t first = m_TubeFirstIndex[i];
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(m_TubeFirstIndex[i + 1] - first), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first * sizeof(std::uint32_t))),
                                    1);
            Submitted((m_TubeFirstIndex[i + 1] - first) / 3);
        }
    }

    if (sky && !skyFirst) DrawSky(frame, false);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (!frame.transparent.empty()) {
        inUse = nullptr;  // the sky's program is in use
        glDepthMask(GL_FALSE);
        for (std::size_t i = 0; i < frame.transparent.size(); ++i) drawInstances(frame.transparent[i], frame.opaque.size() + i, 1);
        glDepthMask(GL_TRUE);
    }
    DrawParticles(frame, programs);

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
}

}  // namespace platform
