#include "platform/render/scene_renderer.h"

#include <cstring>
#include <glm/gtc/type_ptr.hpp>

#include "platform/device/gl_api.h"

namespace platform {
namespace {

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec4 a_Model0;
layout(location = 3) in vec4 a_Model1;
layout(location = 4) in vec4 a_Model2;
layout(location = 5) in vec4 a_Model3;
layout(location = 6) in vec4 a_Color;
layout(location = 7) in vec4 a_Params;
uniform mat4 u_ViewProjection;
out vec3 v_WorldPosition;
out vec3 v_Normal;
out vec4 v_Color;
out float v_Lit;
void main() {
    mat4 model = mat4(a_Model0, a_Model1, a_Model2, a_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    v_WorldPosition = world.xyz;
    v_Normal = transpose(inverse(mat3(model))) * a_Normal;
    v_Color = a_Color;
    v_Lit = a_Params.x;
    gl_Position = u_ViewProjection * world;
}
)";

// Fog: u_Fog.x is the mode (0 none, 1 linear, 2 exponential, 3 exponential squared), then density, start, end.
constexpr const char* kFogFunction = R"(
uniform vec3 u_CameraPosition;
uniform vec3 u_FogColor;
uniform vec4 u_Fog;
vec3 ApplyFog(vec3 color, vec3 worldPosition) {
    float distance = length(worldPosition - u_CameraPosition);
    float visible = 1.0;
    if (u_Fog.x > 2.5) {
        float k = u_Fog.y * distance;
        visible = exp(-k * k);
    } else if (u_Fog.x > 1.5) {
        visible = exp(-u_Fog.y * distance);
    } else if (u_Fog.x > 0.5) {
        visible = (u_Fog.w - distance) / max(u_Fog.w - u_Fog.z, 0.0001);
    }
    return mix(u_FogColor, color, clamp(visible, 0.0, 1.0));
}
)";

constexpr const char* kLitFragment = R"(
in vec3 v_WorldPosition;
in vec3 v_Normal;
in vec4 v_Color;
in float v_Lit;
uniform vec3 u_LightDirection;
uniform vec3 u_LightColor;
uniform vec3 u_Ambient;
out vec4 o_Color;
void main() {
    vec3 color = v_Color.rgb;
    if (v_Lit > 0.5) {
        vec3 normal = normalize(v_Normal);
        float diffuse = max(dot(normal, -u_LightDirection), 0.0);
        color *= u_Ambient + u_LightColor * diffuse;
    }
    o_Color = vec4(ApplyFog(color, v_WorldPosition), v_Color.a);
}
)";

// A triangle covering the screen, from the vertex index alone.
constexpr const char* kSkyVertex = R"(
out float v_Height;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Height = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in float v_Height;
uniform vec4 u_Top;
uniform vec4 u_Bottom;
out vec4 o_Color;
void main() {
    o_Color = mix(u_Bottom, u_Top, clamp(v_Height, 0.0, 1.0));
}
)";

constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 a_Corner;
layout(location = 1) in vec4 a_Centre;
layout(location = 2) in vec4 a_Color;
uniform mat4 u_ViewProjection;
uniform vec3 u_CameraRight;
uniform vec3 u_CameraUp;
out vec2 v_Corner;
out vec4 v_Color;
out vec3 v_WorldPosition;
void main() {
    vec3 world = a_Centre.xyz + (u_CameraRight * a_Corner.x + u_CameraUp * a_Corner.y) * a_Centre.w;
    v_Corner = a_Corner;
    v_Color = a_Color;
    v_WorldPosition = world;
    gl_Position = u_ViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(
in vec2 v_Corner;
in vec4 v_Color;
in vec3 v_WorldPosition;
out vec4 o_Color;
void main() {
    float radius = length(v_Corner) * 2.0;
    float alpha = v_Color.a * (1.0 - smoothstep(0.75, 1.0, radius));
    if (alpha <= 0.002) discard;
    o_Color = vec4(ApplyFog(v_Color.rgb, v_WorldPosition), alpha);
}
)";

void Uniform(const ShaderProgram& program, const char* name, const Vector3& value) {
    glUniform3f(program.Uniform(name), value.x, value.y, value.z);
}
void Uniform(const ShaderProgram& program, const char* name, const Color& value) {
    glUniform3f(program.Uniform(name), value.r, value.g, value.b);
}
void Uniform(const ShaderProgram& program, const char* name, const Matrix4& value) {
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(value));
}

float FogModeCode(const SceneFrame& frame) {
    if (!frame.fog) return 0;
    switch (frame.fogMode) {
        case FogMode::Linear: return 1;
        case FogMode::Exponential: return 2;
        case FogMode::ExponentialSquared: return 3;
    }
    return 0;
}

}  // namespace

SceneRenderer::SceneRenderer() {
    m_Lit = std::make_unique<ShaderProgram>("lit", kLitVertex, std::string(kFogFunction) + kLitFragment);
    m_Sky = std::make_unique<ShaderProgram>("sky", kSkyVertex, kSkyFragment);
    m_Particle = std::make_unique<ShaderProgram>("particle", kParticleVertex,
                                                 std::string(kFogFunction) + kParticleFragment);
    glGenBuffers(1, &m_InstanceBuffer);
    for (int type = 0; type < static_cast<int>(m_Primitives.size()); ++type)
        MakeMesh(m_Primitives[type], PrimitiveMesh(static_cast<PrimitiveType>(type)), false);
    MakeMesh(m_Tube, MeshData{}, true);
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
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>((location - 1) * 4 * sizeof(float))));
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    auto release = [](GpuMesh& mesh) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    };
    for (auto& mesh : m_Primitives) release(mesh);
    release(m_Tube);
    glDeleteBuffers(1, &m_InstanceBuffer);
    glDeleteVertexArrays(1, &m_EmptyVertexArray);
    glDeleteVertexArrays(1, &m_ParticleVertexArray);
    glDeleteBuffers(1, &m_ParticleCorners);
    glDeleteBuffers(1, &m_ParticleInstances);
}

void SceneRenderer::MakeMesh(GpuMesh& mesh, const MeshData& data, bool dynamic) {
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW);
    mesh.indexCount = static_cast<int>(data.indices.size());
    for (int location = 2; location <= 7; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
}

// Points the bound vertex array's instance attributes at instance `first` of the instance buffer (OpenGL ES 3.0
// has no base instance, so each draw re-points them).
void SceneRenderer::PointInstances(std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    const std::size_t base = first * sizeof(Instance);
    for (int column = 0; column < 6; ++column)
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(static_cast<std::uintptr_t>(base + column * 4 * sizeof(float))));
}

void SceneRenderer::SetLightingUniforms(const SceneFrame& frame) {
    const ShaderProgram& program = *m_Lit;
    Uniform(program, "u_ViewProjection", frame.projection * frame.view);
    Uniform(program, "u_LightDirection", frame.hasLight ? frame.lightDirection : Vector3(0, 0, 1));
    Uniform(program, "u_LightColor", frame.hasLight ? frame.lightColor : Color{0, 0, 0, 1});
    Uniform(program, "u_Ambient", frame.ambient);
}

void SceneRenderer::DrawSky(const SceneFrame& frame) {
    m_Sky->Use();
    glUniform4f(m_Sky->Uniform("u_Top"), frame.skyTop.r, frame.skyTop.g, frame.skyTop.b, 1);
    glUniform4f(m_Sky->Uniform("u_Bottom"), frame.skyBottom.r, frame.skyBottom.g, frame.skyBottom.b, 1);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(m_EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void SceneRenderer::DrawParticles(const SceneFrame& frame) {
    if (frame.particles.empty()) return;
    std::vector<float> data;
    data.reserve(frame.particles.size() * 8);
    for (const auto& particle : frame.particles)
        data.insert(data.end(), {particle.position.x, particle.position.y, particle.position.z, particle.size,
                                 particle.color.r, particle.color.g, particle.color.b, particle.color.a});
    m_Particle->Use();
    Uniform(*m_Particle, "u_ViewProjection", frame.projection * frame.view);
    Uniform(*m_Particle, "u_CameraRight", frame.cameraRight);
    Uniform(*m_Particle, "u_CameraUp", frame.cameraUp);
    Uniform(*m_Particle, "u_CameraPosition", frame.cameraPosition);
    Uniform(*m_Particle, "u_FogColor", frame.fogColor);
    glUniform4f(m_Particle->Uniform("u_Fog"), FogModeCode(frame), frame.fogDensity, frame.fogStart, frame.fogEnd);
    glBindVertexArray(m_ParticleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleInstances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(frame.particles.size()));
    glDepthMask(GL_TRUE);
}

void SceneRenderer::Draw(const SceneFrame& frame) {
    glViewport(0, 0, frame.width, frame.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    const Color& clear = frame.clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!frame.hasCamera) return;
    if (frame.skyGradient) DrawSky(frame);

    // Instances of the whole frame in one buffer: opaque (grouped by mesh), then see-through, then tubes.
    m_Instances.clear();
    auto addInstance = [this](const Matrix4& model, const Color& color, bool lit) {
        Instance instance{};
        std::memcpy(instance.model, glm::value_ptr(model), sizeof instance.model);
        instance.color[0] = color.r;
        instance.color[1] = color.g;
        instance.color[2] = color.b;
        instance.color[3] = color.a;
        instance.params[0] = lit ? 1.0f : 0.0f;
        m_Instances.push_back(instance);
    };
    for (const auto& item : frame.opaque) addInstance(item.model, item.color, item.lit);
    for (const auto& item : frame.transparent) addInstance(item.model, item.color, item.lit);
    for (const auto& tube : frame.tubes) addInstance(Matrix4(1.0f), tube.color, tube.lit);
    glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(Instance)), m_Instances.data(),
                 GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips z (the scene looks along +z), so outward faces reach the screen clockwise.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    m_Lit->Use();
    SetLightingUniforms(frame);
    Uniform(*m_Lit, "u_CameraPosition", frame.cameraPosition);
    Uniform(*m_Lit, "u_FogColor", frame.fogColor);
    glUniform4f(m_Lit->Uniform("u_Fog"), FogModeCode(frame), frame.fogDensity, frame.fogStart, frame.fogEnd);

    std::size_t at = 0;
    while (at < frame.opaque.size()) {
        std::size_t end = at;
        while (end < frame.opaque.size() && frame.opaque[end].mesh == frame.opaque[at].mesh) ++end;
        const GpuMesh& mesh = m_Primitives[static_cast<int>(frame.opaque[at].mesh)];
        glBindVertexArray(mesh.vertexArray);
        PointInstances(at);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(end - at));
        at = end;
    }

    const std::size_t firstTube = frame.opaque.size() + frame.transparent.size();
    for (std::size_t i = 0; i < frame.tubes.size(); ++i) {
        const MeshData& data = frame.tubes[i].mesh;
        glBindVertexArray(m_Tube.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_Tube.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STREAM_DRAW);
        PointInstances(firstTube + i);
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(data.indices.size()), GL_UNSIGNED_INT, nullptr, 1);
    }

    if (!frame.transparent.empty()) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (std::size_t i = 0; i < frame.transparent.size(); ++i) {
            const GpuMesh& mesh = m_Primitives[static_cast<int>(frame.transparent[i].mesh)];
            glBindVertexArray(mesh.vertexArray);
            PointInstances(frame.opaque.size() + i);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, 1);
        }
        glDepthMask(GL_TRUE);
    }

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    DrawParticles(frame);

    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
}

}  // namespace platform
