#pragma once
// Meshes on the CPU: the primitive shapes and rope tubes. Triangles wind counter-clockwise seen from outside
// when the coordinates are read right-handed (cross(b - a, c - a) points outward); the renderer's view flips z,
// so they reach the screen clockwise, which it treats as front-facing.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/content/enum_names.h"
#include "platform/core/math.h"

namespace platform {

// Sizes match the editor's primitives: cube 1 x 1 x 1; sphere diameter 1; capsule and cylinder radius 0.5,
// height 2 along y; cone radius 0.5, height 1 (base at y -0.5, tip at y 0.5); quad 1 x 1 in the xy plane facing -z.
enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Cone, Quad };

}  // namespace platform

// Beside the enum, so every component that reads a mesh field sees the same names.
GRIPLING_ENUM_NAMES(platform::PrimitiveType, {platform::PrimitiveType::Cube, "Cube"},
                    {platform::PrimitiveType::Sphere, "Sphere"}, {platform::PrimitiveType::Capsule, "Capsule"},
                    {platform::PrimitiveType::Cylinder, "Cylinder"}, {platform::PrimitiveType::Cone, "Cone"},
                    {platform::PrimitiveType::Quad, "Quad"})

namespace platform {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Levels of detail of the round primitives (sphere, capsule, cylinder, cone): level 0 is the full mesh, each
// further level has fewer sides around. Cube and quad are the same at every level.
inline constexpr int kPrimitiveDetailLevels = 4;
// Sides around a round primitive at `level`.
int RoundSides(int level);
// The coarsest level whose outline stays within `pixels` of the true round outline, for a round primitive whose
// radius covers `radiusPixels` on the screen.
int PrimitiveDetailFor(float radiusPixels, float pixels = 0.5f);

// The shared mesh of a primitive at a level of detail (built once).
const MeshData& PrimitiveMesh(PrimitiveType type, int level = 0);

// A closed tube of `radius` through `points` (world space), `sides` around, with flat end caps; appended to `mesh`.
// Fewer than two distinct points give nothing.
void AppendTube(MeshData& mesh, std::span<const Vector3> points, float radius, int sides = 8);

}  // namespace platform
