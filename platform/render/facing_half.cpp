#include "platform/render/facing_half.h"

#include <cmath>
#include <limits>
#include <vector>

namespace platform {

bool HasFacingHalf(PrimitiveType type) {
    return type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder;
}

// A face of a convex mesh around the origin lies on a plane n . p = d with d > 0. A camera at c faces it when
// n . c > d, so a face whose outward normal has no positive part along the region (n.y for the sphere's ray;
// n.x and n.y for the quarter plane, where c.z = 0) never faces a camera there.
MeshData FacingHalf(const MeshData& full, PrimitiveType type) {
    if (!HasFacingHalf(type)) return full;
    constexpr auto kUnused = std::numeric_limits<std::uint32_t>::max();
    MeshData half;
    std::vector<std::uint32_t> newIndex(full.vertices.size(), kUnused);
    for (std::size_t i = 0; i + 2 < full.indices.size(); i += 3) {
        const Vector3& a = full.vertices[full.indices[i]].position;
        const Vector3 normal = glm::cross(full.vertices[full.indices[i + 1]].position - a,
                                          full.vertices[full.indices[i + 2]].position - a);
        const bool faces = type == PrimitiveType::Sphere ? normal.y > 0 : normal.x > 0 || normal.y > 0;
        if (!faces) continue;
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            std::uint32_t& index = newIndex[full.indices[corner]];
            if (index == kUnused) {
                index = static_cast<std::uint32_t>(half.vertices.size());
                half.vertices.push_back(full.vertices[full.indices[corner]]);
            }
            half.indices.push_back(index);
        }
    }
    return half;
}

glm::mat3 FacingTurn(PrimitiveType type, const Vector3& towardCamera) {
    const float length = glm::length(towardCamera);
    if (!HasFacingHalf(type) || !(length > 0) || !std::isfinite(length)) return glm::mat3(1.0f);
    const Vector3 toward = towardCamera / length;
    if (type == PrimitiveType::Sphere) {
        // The shortest turn taking +y to `toward`: about y x toward, by the angle between them, in double precision
        // as it divides by 1 + cos(angle). Straight down it has no axis; a half turn about x does.
        const glm::dvec3 to = glm::normalize(glm::dvec3(towardCamera));
        const double cosine = to.y;
        if (cosine < -0.9999) return glm::mat3(Vector3(1, 0, 0), Vector3(0, -1, 0), Vector3(0, 0, -1));
        const glm::dvec3 axis(to.z, 0, -to.x);  // y x toward, of length sin(angle)
        auto turn = [&](const glm::dvec3& v) {
            const glm::dvec3 across = glm::cross(axis, v);
            return Vector3(v + across + glm::cross(axis, across) / (1 + cosine));
        };
        return glm::mat3(turn({1, 0, 0}), turn({0, 1, 0}), turn({0, 0, 1}));
    }
    // Capsule and cylinder: +x turns towards the camera around the axis; the ends swap when it is below the
    // middle. Seen along the axis, any side is the front.
    const float across = std::hypot(toward.x, toward.z);
    const Vector3 front = across > 1e-6f ? Vector3(toward.x / across, 0, toward.z / across) : Vector3(1, 0, 0);
    const Vector3 up(0, toward.y < 0 ? -1.0f : 1.0f, 0);
    return glm::mat3(front, up, glm::cross(front, up));
}

}  // namespace platform
