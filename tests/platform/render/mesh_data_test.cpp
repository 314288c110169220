// The primitive meshes and rope tubes: sizes as documented, every triangle facing outward (the renderer culls
// the others), normals of unit length.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/mesh_data.h"

namespace {

using platform::MeshData;
using platform::PrimitiveType;
using platform::Vector3;

// Winding is checked against the normals, not against the shape's centre, so the check also works
// for a bent tube. The cross product of two edges points to the side from which the corners wind
// one way, and it must agree with the corner normals. The ASSERTs leave this helper only: the
// calling test goes on with its next mesh.
void ExpectFacesOutward(const MeshData& mesh, const char* name) {
    // Whole triples keep the reads of i + 1 and i + 2 below inside the array.
    ASSERT_EQ(mesh.indices.size() % 3, 0u) << name;
    ASSERT_FALSE(mesh.indices.empty()) << name;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // The length is twice the triangle's area. Where corners coincide it is near zero, and its
        // direction would be rounding noise.
        if (glm::length(face) < 1e-9f) continue;  // a sliver at a pole
        // On a smooth mesh the three corner normals differ, so their sum stands for the side the
        // triangle faces.
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << name << " triangle " << i / 3;
    }
    for (const auto& vertex : mesh.vertices) EXPECT_NEAR(glm::length(vertex.normal), 1, 1e-4f) << name;
}

TEST(MeshDataTest, PrimitivesHaveTheirSizesAndFaceOutward) {
    struct Case {
        PrimitiveType type;
        const char* name;
        Vector3 low, high;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, "cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, "sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
        {PrimitiveType::Cone, "cone", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
    };
    for (const Case& c : cases)
        for (int level = 0; level < platform::kPrimitiveDetailLevels; ++level) {
            const MeshData& mesh = platform::PrimitiveMesh(c.type, level);
            const std::string name = std::string(c.name) + " level " + std::to_string(level);
            // The bounds start inside out, so the first vertex replaces both. A mesh without
            // vertices would keep them and fail the size checks.
            Vector3 low(1e9f), high(-1e9f);
            for (const auto& vertex : mesh.vertices) {
                low = glm::min(low, vertex.position);
                high = glm::max(high, vertex.position);
            }
            for (int axis = 0; axis < 3; ++axis) {
                EXPECT_NEAR(low[axis], c.low[axis], 1e-3f) << name << " axis " << axis;
                EXPECT_NEAR(high[axis], c.high[axis], 1e-3f) << name << " axis " << axis;
            }
            ExpectFacesOutward(mesh, name.c_str());
            // Level 0 has no level before it, and cubes and quads do not get coarser. For the
            // others the index count must fall strictly at each step.
            if (level > 0 && c.type != PrimitiveType::Cube && c.type != PrimitiveType::Quad) {
                EXPECT_LT(mesh.indices.size(), platform::PrimitiveMesh(c.type, level - 1).indices.size())
                    << name << " is coarser than the level before";
            }
        }
    EXPECT_EQ(platform::PrimitiveMesh(PrimitiveType::Quad).vertices[0].normal, Vector3(0, 0, -1))
        << "the quad faces a camera looking along +z";
}

// The outline of n sides falls short of a circle of radius r by r (1 - cos(180 / n degrees)): 0.5 pixel allows
// 16 sides up to a radius of 26.0 pixels, 12 up to 14.7 and 8 up to 6.57.
TEST(MeshDataTest, DetailIsTheFewestSidesWithinHalfAPixelOfTheOutline) {
    // The radii sit just either side of each limit. At 27 pixels 16 sides fall short by 27 x
    // 0.0192 = 0.52, so 24 are needed; at 25.5 it is 0.49 and 16 do. The ends are clamped: 200
    // pixels still gets 24 sides, though they fall 1.7 pixels short, and 0.5 pixel gets 8.
    const struct {
        float radiusPixels;
        int sides;
    } cases[] = {{200, 24}, {27, 24}, {25.5f, 16}, {15, 16}, {14.5f, 12}, {6.7f, 12}, {6.4f, 8}, {0.5f, 8}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::RoundSides(platform::PrimitiveDetailFor(c.radiusPixels)), c.sides) << c.radiusPixels << " px";
    EXPECT_EQ(platform::RoundSides(platform::PrimitiveDetailFor(27, 1.0f)), 12) << "a pixel allows 12 sides: 0.92 px short";
}

TEST(MeshDataTest, TubesFollowTheirPointsAtTheirRadius) {
    MeshData tube;
    // The path has a repeated point, which makes a segment without direction, then bends within
    // the xy plane and finally out of it.
    const std::vector<Vector3> points = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 1, 0}, {2, 3, 1}};
    platform::AppendTube(tube, points, 0.1f, 6);
    ExpectFacesOutward(tube, "tube");
    // Every vertex lies within the radius of some segment of the path.
    for (const auto& vertex : tube.vertices) {
        float nearest = 1e9f;
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector3 along = points[i + 1] - points[i];
            const float length2 = glm::dot(along, along);
            // This is the nearest point of the segment, as a fraction from 0 to 1 along it. A
            // repeated point has length 0, where the division would give NaN, so its start is
            // used.
            const float t = length2 > 0 ? glm::clamp(glm::dot(vertex.position - points[i], along) / length2, 0.0f, 1.0f) : 0;
            nearest = std::min(nearest, glm::length(vertex.position - (points[i] + along * t)));
        }
        // The limit is 0.15, not 0.1, which leaves room for vertices to stand out further at the
        // bends.
        EXPECT_LT(nearest, 0.1f * 1.5f);
    }

    MeshData nothing;
    // Two equal points and a single point go into the same mesh, so one check covers both.
    platform::AppendTube(nothing, std::vector<Vector3>{{1, 1, 1}, {1, 1, 1}}, 0.1f);
    platform::AppendTube(nothing, std::vector<Vector3>{{1, 1, 1}}, 0.1f);
    EXPECT_TRUE(nothing.vertices.empty()) << "no length, no tube";
}

}  // namespace
