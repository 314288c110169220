/*
 * Dresses the creature by swapping its head object and handing a skin's materials to three
 * renderer lists that are filled from content. SetSkin drives both private helpers, the head first
 * and the materials after it. The skin itself is not remembered.
 */
#include "character/visualizer/character_visualizer.h"

#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"

namespace Main::Control::VisualizerFolder {

void CharacterVisualizer::Reflect(platform::TypeBuilder<CharacterVisualizer>& type) {
    type.Field("_defaultHead", &CharacterVisualizer::_defaultHead)
        .Field("_headContainer", &CharacterVisualizer::_headContainer)
        .Field("_ropes", &CharacterVisualizer::_ropes)
        .Field("_legs", &CharacterVisualizer::_legs)
        .Field("_body", &CharacterVisualizer::_body);
}

void CharacterVisualizer::SetSkin(const platform::Ref<CharacterSkinSettings>& skin) {
    // Checked before anything is changed, so a call that throws leaves the head and the materials
    // as they were.
    if (skin.IsGone()) throw platform::ArgumentNullException("The skin is not set.");
    TryCreateSkinHead(*skin);
    SetMaterial(_ropes, skin->Rope());
    SetMaterial(_legs, skin->Leg());
    SetMaterial(_body, skin->Body());
}

void CharacterVisualizer::TryCreateSkinHead(const CharacterSkinSettings& skin) {
    // Without a template the function leaves before it touches the default head, which therefore
    // stays in place.
    if (!skin.HeadTemplate()) return;
    // Instantiate under the container keeps the template's own position, rotation and scale as local values.
    platform::Instantiate(*skin.HeadTemplate().Source(), _headContainer.Get());
    if (platform::GameObject* head = _defaultHead.Get()) {
        head->SetActive(false);
        platform::Engine::Current().Destroy(*head);
    }
}

void CharacterVisualizer::SetMaterial(const std::vector<platform::Ref<platform::MeshRenderer>>& renderers,
                                      const platform::Ref<platform::Material>& material) {
    // Empty entries in a list are skipped, so one unset renderer does not keep the others from
    // their material.
    for (const auto& renderer : renderers)
        if (renderer) renderer->SetMaterial(material);
}

}  // namespace Main::Control::VisualizerFolder

