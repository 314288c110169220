#include "platform/render/mesh_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSidesByLevel[kPrimitiveDetailLevels] = {24, 16, 12, 8};

std::uint32_t AddVertex(MeshData& mesh, const Vector3& position, const Vector3& normal) {
    mesh.vertices.push_back({position, normal});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Adds triangle (a, b, c), flipping it if needed so that it faces along `outward`.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, const Vector3& outward) {
    const Vector3& pa = mesh.vertices[a].position;
    const Vector3 face = glm::cross(mesh.vertices[b].position - pa, mesh.vertices[c].position - pa);
    if (glm::dot(face, outward) < 0) std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
             const Vector3& outward) {
    AddTriangle(mesh, a, b, c, outward);
    AddTriangle(mesh, a, c, d, outward);
}

// Normals averaged over the corners of a quad (smooth surfaces).
Vector3 Average(const MeshData& mesh, std::initializer_list<std::uint32_t> corners) {
    Vector3 sum(0);
    for (auto corner : corners) sum += mesh.vertices[corner].normal;
    return sum;
}

MeshData MakeCube() {
    MeshData mesh;
    const std::array<Vector3, 6> normals = {Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                            Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 v = glm::cross(n, u);
        const Vector3 centre = n * 0.5f;
        const auto a = AddVertex(mesh, centre - u * 0.5f - v * 0.5f, n);
        const auto b = AddVertex(mesh, centre + u * 0.5f - v * 0.5f, n);
        const auto c = AddVertex(mesh, centre + u * 0.5f + v * 0.5f, n);
        const auto d = AddVertex(mesh, centre - u * 0.5f + v * 0.5f, n);
        AddQuad(mesh, a, b, c, d, n);
    }
    return mesh;
}

MeshData MakeQuad() {
    MeshData mesh;
    const Vector3 n(0, 0, -1);
    const auto a = AddVertex(mesh, {-0.5f, -0.5f, 0}, n);
    const auto b = AddVertex(mesh, {0.5f, -0.5f, 0}, n);
    const auto c = AddVertex(mesh, {0.5f, 0.5f, 0}, n);
    const auto d = AddVertex(mesh, {-0.5f, 0.5f, 0}, n);
    AddQuad(mesh, a, b, c, d, n);
    return mesh;
}

// Joins two rings of vertices (each closed by repeating its first vertex at the end; one vertex alone is a pole)
// with triangles, walking around both and always stepping along the ring whose next vertex comes first.
void StitchRings(MeshData& mesh, const std::vector<std::uint32_t>& lower, const std::vector<std::uint32_t>& upper) {
    const std::size_t a = lower.size() - 1, b = upper.size() - 1;  // steps around each ring
    std::size_t i = 0, j = 0;
    while (i < a || j < b) {
        const bool alongLower = j >= b || (i < a && (i + 1) * b <= (j + 1) * a);
        const auto p = lower[i], q = alongLower ? lower[i + 1] : upper[j + 1], r = upper[j];
        AddTriangle(mesh, p, q, r, Average(mesh, {p, q, r}));
        (alongLower ? i : j) += 1;
    }
}

// A sphere of `radius` split at the equator, the upper half raised by `halfGap` and the lower half lowered by it
// (a capsule when halfGap > 0, joined by a cylinder band). Latitude steps are as wide as the steps around the
// equator, and each ring has as many sides as keep its steps that wide too (fewer towards the poles), so the
// outline is as round seen from any side without crowding triangles at the poles.
MeshData MakeRoundBody(float radius, float halfGap, int sides) {
    MeshData mesh;
    const int rings = std::max(2, sides / 2);  // sides are even, so the equator is a ring
    std::vector<std::vector<std::uint32_t>> grid;
    for (int ring = 0; ring <= rings; ++ring) {
        const float latitude = -kPi / 2 + kPi * static_cast<float>(ring) / static_cast<float>(rings);
        const bool equator = ring == rings / 2;
        const bool pole = ring == 0 || ring == rings;
        const int ringSides =
            equator ? sides : pole ? 0 : std::max(3, static_cast<int>(std::lround(static_cast<float>(sides) * std::cos(latitude))));
        // The equator appears twice for a capsule: the bottom and the top of the band between the halves.
        const int copies = equator && halfGap > 0 ? 2 : 1;
        for (int copy = 0; copy < copies; ++copy) {
            const float shiftY = equator ? (copies == 2 ? (copy == 0 ? -halfGap : halfGap) : 0)
                                         : (ring < rings / 2 ? -halfGap : halfGap);
            std::vector<std::uint32_t> row;
            if (pole) {
                const Vector3 n(0, ring == 0 ? -1.0f : 1.0f, 0);
                row.push_back(AddVertex(mesh, n * radius + Vector3(0, shiftY, 0), n));
            }
            for (int side = 0; !pole && side <= ringSides; ++side) {
                const float longitude = 2 * kPi * static_cast<float>(side) / static_cast<float>(ringSides);
                const Vector3 n(std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                                std::cos(latitude) * std::sin(longitude));
                row.push_back(AddVertex(mesh, n * radius + Vector3(0, shiftY, 0), n));
            }
            grid.push_back(std::move(row));
        }
    }
    for (std::size_t r = 0; r + 1 < grid.size(); ++r) StitchRings(mesh, grid[r], grid[r + 1]);
    return mesh;
}

// A solid of revolution around y from (bottomRadius at y0) to (topRadius at y1), with flat caps.
MeshData MakeRevolved(float bottomRadius, float topRadius, float y0, float y1, int sides) {
    MeshData mesh;
    const float slope = (bottomRadius - topRadius) / (y1 - y0);  // outward normal's y per unit of radius
    std::vector<std::uint32_t> bottom, top;
    for (int side = 0; side <= sides; ++side) {
        const float angle = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
        const Vector3 radial(std::cos(angle), 0, std::sin(angle));
        const Vector3 n = glm::normalize(radial + Vector3(0, slope, 0));
        bottom.push_back(AddVertex(mesh, radial * bottomRadius + Vector3(0, y0, 0), n));
        top.push_back(AddVertex(mesh, radial * topRadius + Vector3(0, y1, 0), n));
    }
    for (int side = 0; side < sides; ++side) {
        const Vector3 outward = Average(mesh, {bottom[side], bottom[side + 1]});
        if (topRadius > 0)
            AddQuad(mesh, bottom[side], bottom[side + 1], top[side + 1], top[side], outward);
        else
            AddTriangle(mesh, bottom[side], bottom[side + 1], top[side], outward);
    }
    auto cap = [&](float radius, float y, const Vector3& n) {
        if (radius <= 0) return;
        const auto centre = AddVertex(mesh, {0, y, 0}, n);
        std::vector<std::uint32_t> rim;
        for (int side = 0; side <= sides; ++side) {
            const float angle = 2 * kPi * static_cast<float>(side) / static_cast<float>(sides);
            rim.push_back(AddVertex(mesh, Vector3(std::cos(angle) * radius, y, std::sin(angle) * radius), n));
        }
        for (int side = 0; side < sides; ++side) AddTriangle(mesh, centre, rim[side], rim[side + 1], n);
    };
    cap(bottomRadius, y0, {0, -1, 0});
    cap(topRadius, y1, {0, 1, 0});
    return mesh;
}

}  // namespace

int RoundSides(int level) { return kSidesByLevel[std::clamp(level, 0, kPrimitiveDetailLevels - 1)]; }

int PrimitiveDetailFor(float radiusPixels, float pixels) {
    // A polygon of n sides inscribed in a circle of radius r falls short of it by r (1 - cos(pi / n)) at most.
    int level = 0;
    for (int next = 1; next < kPrimitiveDetailLevels; ++next) {
        const float shortfall = radiusPixels * (1 - std::cos(kPi / static_cast<float>(RoundSides(next))));
        if (shortfall > pixels) break;
        level = next;
    }
    return level;
}

const MeshData& PrimitiveMesh(PrimitiveType type, int level) {
    struct Levels {
        std::array<MeshData, kPrimitiveDetailLevels> sphere, capsule, cylinder, cone;
    };
    static const Levels levels = [] {
        Levels made;
        for (int at = 0; at < kPrimitiveDetailLevels; ++at) {
            const int sides = RoundSides(at);
            made.sphere[at] = MakeRoundBody(0.5f, 0, sides);
            made.capsule[at] = MakeRoundBody(0.5f, 0.5f, sides);
            made.cylinder[at] = MakeRevolved(0.5f, 0.5f, -1, 1, sides);
            made.cone[at] = MakeRevolved(0.5f, 0, -0.5f, 0.5f, sides);
        }
        return made;
    }();
    static const MeshData cube = MakeCube();
    static const MeshData quad = MakeQuad();
    const auto at = static_cast<std::size_t>(std::clamp(level, 0, kPrimitiveDetailLevels - 1));
    switch (type) {
        case PrimitiveType::Cube: return cube;
        case PrimitiveType::Sphere: return levels.sphere[at];
        case PrimitiveType::Capsule: return levels.capsule[at];
        case PrimitiveType::Cylinder: return levels.cylinder[at];
        case PrimitiveType::Cone: return levels.cone[at];
        case PrimitiveType::Quad: return quad;
    }
    return cube;
}

void AppendTube(MeshData& mesh, std::span<const Vector3> points, float radius, int sides) {
    // Drop repeated points: they have no direction.
    std::vector<Vector3> path;
    for (const Vector3& point : points)
        if (path.empty() || glm::length(point - path.back()) > 1e-5f) path.push_back(point);
    if (path.size() < 2 || radius <= 0) return;
    sides = std::max(sides, 3);

    // A frame carried along the path (parallel transport) so the tube does not twist.
    Vector3 tangent = glm::normalize(path[1] - path[0]);
    Vector3 side = std::abs(tangent.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0);
    Vector3 normal = glm::normalize(glm::cross(side, tangent));
    std::vector<std::vector<std::uint32_t>> rings;
    for (std::size_t i = 0; i < path.size(); ++i) {
        Vector3 along = i + 1 < path.size() ? path[i + 1] - path[i] : path[i] - path[i - 1];
        if (i > 0 && i + 1 < path.size())
            along = glm::normalize(path[i + 1] - path[i]) + glm::normalize(path[i] - path[i - 1]);
        if (glm::length(along) < 1e-6f) along = tangent;
        const Vector3 nextTangent = glm::normalize(along);
        normal = glm::normalize(normal - nextTangent * glm::dot(normal, nextTangent));
        tangent = nextTangent;
        const Vector3 binormal = glm::cross(tangent, normal);
        std::vector<std::uint32_t> ring;
        for (int k = 0; k <= sides; ++k) {
            const float angle = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
            const Vector3 n = normal * std::cos(angle) + binormal * std::sin(angle);
            ring.push_back(AddVertex(mesh, path[i] + n * radius, n));
        }
        rings.push_back(std::move(ring));
    }
    for (std::size_t i = 0; i + 1 < rings.size(); ++i)
        for (int k = 0; k < sides; ++k) {
            const auto a = rings[i][k], b = rings[i][k + 1], c = rings[i + 1][k + 1], d = rings[i + 1][k];
            AddQuad(mesh, a, b, c, d, Average(mesh, {a, b, c, d}));
        }
    auto cap = [&](std::size_t at, const Vector3& outward) {
        const auto centre = AddVertex(mesh, path[at], outward);
        std::vector<std::uint32_t> rim;
        for (int k = 0; k <= sides; ++k)
            rim.push_back(AddVertex(mesh, mesh.vertices[rings[at][k]].position, outward));
        for (int k = 0; k < sides; ++k) AddTriangle(mesh, centre, rim[k], rim[k + 1], outward);
    };
    cap(0, glm::normalize(path[0] - path[1]));
    cap(path.size() - 1, glm::normalize(path.back() - path[path.size() - 2]));
}

}  // namespace platform
