// The camera-facing halves of round primitives: from wherever a camera looks at the turned mesh, every triangle
// of the full mesh that faces it is in the half, and the turn is a symmetry of the shape.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/render/facing_half.h"

namespace {

using platform::MeshData;
using platform::PrimitiveType;
using platform::Vector3;

using Triangle = std::array<float, 9>;

Triangle TriangleAt(const MeshData& mesh, std::size_t first) {
    Triangle corners{};
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const Vector3& p = mesh.vertices[mesh.indices[first + corner]].position;
        for (int axis = 0; axis < 3; ++axis) corners[corner * 3 + static_cast<std::size_t>(axis)] = p[axis];
    }
    return corners;
}

const PrimitiveType kRound[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder};

const char* NameOf(PrimitiveType type) {
    return type == PrimitiveType::Sphere ? "sphere" : type == PrimitiveType::Capsule ? "capsule" : "cylinder";
}

// Local-space cameras around a primitive (radius 0.5, ends at y -1 and 1 for capsule and cylinder): near and far,
// level with it, over and under its ends, on its axis; and cameras far away seen only by their direction.
struct Viewer {
    Vector3 at;
    bool direction;
};
const Viewer kViewers[] = {
    {{0, 0, -3}, false},       {{5, 0.2f, -1}, false},       {{0, 10, 0}, false},          {{0, -10, 0}, false},
    {{0.3f, -2.5f, 0.1f}, false}, {{-1.2f, 1.6f, 2}, false},  {{2, -0.9f, -2}, false},      {{300, 500, -800}, false},
    {{0.01f, 1.5f, 0.02f}, false}, {{-0.7f, -0.4f, 0.6f}, false}, {{0, 0, 1}, true},          {{0, -1, 0}, true},
    {{1, 1, 1}, true},         {{-0.2f, -1, 0.5f}, true},    {{0.0001f, 1, 0}, true},      {{-1, 0, -0.00001f}, true},
};

TEST(FacingHalfTest, EveryTriangleACameraCanSeeIsInTheHalfTurnedToIt) {
    for (const PrimitiveType type : kRound)
        for (int level = 0; level < platform::kPrimitiveDetailLevels; ++level) {
            const MeshData& full = platform::PrimitiveMesh(type, level);
            const MeshData half = platform::FacingHalf(full, type);
            std::set<Triangle> kept;
            for (std::size_t i = 0; i < half.indices.size(); i += 3) kept.insert(TriangleAt(half, i));
            for (const Viewer& viewer : kViewers) {
                // The camera as the turned mesh sees it: turned back.
                const glm::mat3 turn = platform::FacingTurn(type, viewer.at);
                const Vector3 camera = glm::transpose(turn) * viewer.at;
                int seen = 0;
                for (std::size_t i = 0; i < full.indices.size(); i += 3) {
                    const Vector3& a = full.vertices[full.indices[i]].position;
                    const Vector3 normal = glm::cross(full.vertices[full.indices[i + 1]].position - a,
                                                      full.vertices[full.indices[i + 2]].position - a);
                    const bool faces = glm::dot(normal, viewer.direction ? camera : camera - a) > 0;
                    if (!faces) continue;
                    ++seen;
                    EXPECT_TRUE(kept.count(TriangleAt(full, i)))
                        << NameOf(type) << " level " << level << " from " << viewer.at.x << ", " << viewer.at.y << ", "
                        << viewer.at.z << ": triangle " << i / 3 << " faces the camera but is not drawn";
                }
                EXPECT_GT(seen, 0) << NameOf(type) << " is seen at all";
            }
            // What is left: a sphere's near half; a cylinder's front half and one cap, half of it; a capsule's
            // front half and one end whole, at most three quarters.
            const double share = static_cast<double>(half.indices.size()) / static_cast<double>(full.indices.size());
            EXPECT_LE(share, type == PrimitiveType::Capsule ? 0.75 : 0.5) << NameOf(type) << " level " << level;
            EXPECT_LE(half.vertices.size(), full.vertices.size()) << "only the vertices the half uses";
        }
    const MeshData& cube = platform::PrimitiveMesh(PrimitiveType::Cube);
    EXPECT_EQ(platform::FacingHalf(cube, PrimitiveType::Cube).indices, cube.indices) << "a cube is kept whole";
}

// The turn moves no point of the shape off it: a sphere may turn any way (+y goes towards the camera), a capsule
// or a cylinder only about its axis or end over end, so its axis stays on y.
TEST(FacingHalfTest, TheTurnIsASymmetryOfTheShape) {
    for (const PrimitiveType type : kRound)
        for (const Viewer& viewer : kViewers) {
            const std::string name = std::string(NameOf(type)) + " towards " + std::to_string(viewer.at.x) + ", " +
                                     std::to_string(viewer.at.y) + ", " + std::to_string(viewer.at.z);
            const glm::mat3 turn = platform::FacingTurn(type, viewer.at);
            const glm::mat3 identity = glm::transpose(turn) * turn;
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    EXPECT_NEAR(identity[column][row], column == row ? 1 : 0, 1e-5f) << name << ": a rotation";
            EXPECT_NEAR(glm::determinant(turn), 1, 1e-5f) << name << ": no mirror";
            if (type == PrimitiveType::Sphere) {
                const Vector3 pole = turn * Vector3(0, 1, 0), toward = glm::normalize(viewer.at);
                EXPECT_NEAR(glm::dot(pole, toward), 1, 1e-5f) << name << ": the pole faces the camera";
            } else {
                EXPECT_NEAR(std::abs(turn[1].y), 1, 1e-6f) << name << ": the axis stays on y";
            }
        }
    for (const PrimitiveType type : {PrimitiveType::Cube, PrimitiveType::Cone, PrimitiveType::Sphere}) {
        const glm::mat3 turn = platform::FacingTurn(type, type == PrimitiveType::Sphere ? Vector3(0) : Vector3(1, 2, 3));
        EXPECT_EQ(turn, glm::mat3(1.0f)) << "no turn for a " << static_cast<int>(type) << " (or no direction)";
    }
}

}  // namespace
