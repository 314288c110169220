#pragma once
// The half of a round primitive that can face the camera. A sphere looks the same under any turn, a capsule or a
// cylinder under a turn about its axis (y) and under the half turn that swaps its ends. Turned so that the camera
// lies in a fixed region of the mesh's space, only the triangles that can face a camera in that region need
// drawing: a sphere's near half, a cylinder's front half and one cap, a capsule's front half and its near cap
// whole. The rest would reach the rasteriser only to be culled, which a software renderer pays for per triangle.
//
// The region, in the mesh's space: for a sphere the ray along +y from the centre; for a capsule or a cylinder
// the quarter plane z = 0, x >= 0, y >= 0. Facing is kept by any model matrix that keeps handedness (an affine
// map keeps which side of a face's plane a point lies on), so the region is reckoned in the local space.
#include "platform/core/math.h"
#include "platform/render/mesh_data.h"

namespace platform {

// Sphere, capsule and cylinder; a cone looked at from above its tip shows all of its side.
bool HasFacingHalf(PrimitiveType type);

// The triangles of `full` (a convex mesh of `type` around its origin) whose outward side faces into the region,
// with only the vertices they use; others are given back whole.
MeshData FacingHalf(const MeshData& full, PrimitiveType type);

// A turn of the local space, a symmetry of `type`'s shape, after which a camera that lies along `towardCamera`
// from the centre (or in that direction, far away) lies in the region: draw FacingHalf with model x FacingTurn.
// The identity for other types and for a zero direction.
glm::mat3 FacingTurn(PrimitiveType type, const Vector3& towardCamera);

}  // namespace platform
