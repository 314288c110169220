/*
 * Enabled lights enter a list in the render world and leave it when disabled; the choice of the
 * scene's light is made afresh from that list on each call.
 */
#include "platform/render/light.h"

#include "platform/content/type_builder.h"
#include "platform/render/render_world.h"
#include "platform/scene/transform.h"

namespace platform {

void Light::Reflect(TypeBuilder<Light>& type) {
    type.Field("color", &Light::m_Color).Field("intensity", &Light::m_Intensity);
}

Ref<Light> Light::Active() {
    Light* first = nullptr;
    for (const auto& entry : RenderWorld::Get().lights) {
        Light* light = entry.Get();
        if (!light || light->IsDestroying() || !light->IsActiveAndEnabled()) continue;
        // The lowest creation order wins wherever it stands in the list: orders 7, 3, 5 give the
        // light with 3.
        if (!first || light->CreationOrder() < first->CreationOrder()) first = light;
    }
    return Ref<Light>(first);
}

Vector3 Light::direction() const { return glm::normalize(transform().forward()); }

void Light::OnEnable() { RenderWorld::Join(RenderWorld::Get().lights, *this); }
void Light::OnDisable() { RenderWorld::Leave(RenderWorld::Get().lights, *this); }

}  // namespace platform

