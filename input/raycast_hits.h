#pragma once
// RaycastHits: queries that turn a screen point into what lies under it: the UI elements a UI ray caster finds
// (front-most first), the first collider a camera's ray hits, and a component of a wanted type on either.
// Screen points are pixels (y up); the overloads without one use the pointer's position now. The ray caster
// and camera are not checked: an absent one is a null-reference error.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/input/pointer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/graphic_raycaster.h"

namespace platform {
class Camera;
}

namespace Physic {

class RaycastHits {
public:
    using GraphicRaycasterRef = platform::Ref<platform::GraphicRaycaster>;
    using CameraRef = platform::Ref<platform::Camera>;

    // How far a collider query reaches, in world units.
    static constexpr float kMaxColliderDistance = 300.0f;

    static std::vector<platform::UiRaycastResult> GetRaycastResults(const GraphicRaycasterRef& graphicRaycaster) {
        return GetRaycastResults(graphicRaycaster, platform::Pointer::Position());
    }
    // A new list of the UI elements under (x, y) of `position`, front-most first; empty when none.
    static std::vector<platform::UiRaycastResult> GetRaycastResults(const GraphicRaycasterRef& graphicRaycaster,
                                                                    platform::Vector3 position) {
        return graphicRaycaster->Raycast(platform::Vector2(position.x, position.y));
    }

    template <class TObject>
    static platform::Ref<TObject> ObjectRaycasterCanvas(const GraphicRaycasterRef& graphicRaycaster) {
        return ObjectRaycasterCanvas<TObject>(graphicRaycaster, platform::Pointer::Position());
    }
    // The first component of type TObject on the scene object of a UI result, walking the results in order.
    template <class TObject>
    static platform::Ref<TObject> ObjectRaycasterCanvas(const GraphicRaycasterRef& graphicRaycaster,
                                                        platform::Vector3 position) {
        for (const platform::UiRaycastResult& result : GetRaycastResults(graphicRaycaster, position))
            if (platform::GameObject* object = result.gameObject.Get())
                if (auto found = object->GetComponent<TObject>()) return found;
        return {};
    }

    static platform::Ref<platform::GameObject> GetColliderHitedRaycast(const CameraRef& camera, std::uint32_t layerMask) {
        return GetColliderHitedRaycast(camera, platform::Pointer::Position(), layerMask);
    }
    // The scene object of the first collider in `layerMask` that the camera's ray through `position` hits
    // within kMaxColliderDistance, or none.
    static platform::Ref<platform::GameObject> GetColliderHitedRaycast(const CameraRef& camera,
                                                                       platform::Vector3 position,
                                                                       std::uint32_t layerMask);
    // The same cast; the TObject on the hit collider's object, or none.
    template <class TObject>
    static platform::Ref<TObject> GetColliderHitedRaycast(const CameraRef& camera, platform::Vector3 position,
                                                          std::uint32_t layerMask) {
        const platform::Ref<platform::GameObject> hit = GetColliderHitedRaycast(camera, position, layerMask);
        if (!hit) return {};
        return hit->GetComponent<TObject>();
    }
    // The same with the default layers: every layer but the ignore-raycast layer.
    template <class TObject>
    static platform::Ref<TObject> GetColliderHitedRaycast(const CameraRef& camera, platform::Vector3 position) {
        return GetColliderHitedRaycast<TObject>(camera, position, DefaultRaycastLayers());
    }

    static std::uint32_t DefaultRaycastLayers();
};

}  // namespace Physic
