#pragma once
// Physics: the engine's physics queries and world settings, over every loaded scene's world.
//
// Queries see the transforms as they are now (moved colliders are brought up to date first). Layer masks are
// 32-bit sets of layers; the default mask leaves out layer 2 ("Ignore Raycast"). Triggers are hit unless the
// query says otherwise or the settings' "queriesHitTriggers" is false.
//
//   SphereCast  the first collider a sphere moving from `origin` along `direction` touches within `maxDistance`,
//               with the contact point, the surface normal there and the distance the centre travelled. A
//               collider the sphere already overlaps at its start is never reported, also when the sphere moves
//               deeper into it; the one behind it is found.
//   Raycast     the first collider along the ray (a collider around the origin is not reported).
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 0, 0};
    float distance = 0;

    // The collider's body (gone for a static collider) and the transform the hit stands for: the body's when
    // there is one, else the collider's.
    Ref<Rigidbody> rigidbody() const;
    Transform* transform() const;
};

class LayerMask {
public:
    // The layer with this name in the physics settings, or -1.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // The mask of the named layers (unknown names add nothing).
    static std::uint32_t GetMask(std::initializer_list<std::string> names);
};

class Physics {
public:
    static constexpr std::uint32_t IgnoreRaycastLayer = 2;
    static constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;
    static constexpr std::uint32_t DefaultRaycastLayers = ~(1u << IgnoreRaycastLayer);
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        std::uint32_t layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              std::uint32_t layerMask = DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = Infinity, std::uint32_t layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider touching or inside the sphere.
    static std::vector<Ref<Collider>> OverlapSphere(const Vector3& position, float radius,
                                                    std::uint32_t layerMask = AllLayers,
                                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(const Vector3& position, float radius, std::uint32_t layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // World settings (from content/settings/physics.json at start; changes apply to every world at once).
    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Brings every world's colliders up to date with their transforms now (queries do this themselves).
    static void SyncTransforms();
};

}  // namespace platform
