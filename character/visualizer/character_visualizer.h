#pragma once
// CharacterVisualizer: dresses the creature in a skin. SetSkin, in order:
//   1. a skin with a head template: a copy of it goes under the head container (keeping the template's local
//      placement); the default head is deactivated at once, then destroyed. The deactivation matters: the
//      animation root looks for the head animator among active objects right after, and must find the new one.
//   2. the skin's rope, limb and body materials go on the listed renderers (an empty material is applied as
//      empty: those renderers draw in the neutral grey).
#include <vector>

#include "character/visualizer/character_skin_settings.h"
#include "platform/content/reflect.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"

namespace Main::Control::VisualizerFolder {

class CharacterVisualizer : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CharacterVisualizer>& type);

    // A missing skin is an argument-null error.
    void SetSkin(const platform::Ref<CharacterSkinSettings>& skin);

private:
    void TryCreateSkinHead(const CharacterSkinSettings& skin);
    static void SetMaterial(const std::vector<platform::Ref<platform::MeshRenderer>>& renderers,
                            const platform::Ref<platform::Material>& material);

    platform::Ref<platform::GameObject> _defaultHead;
    platform::Ref<platform::Transform> _headContainer;
    std::vector<platform::Ref<platform::MeshRenderer>> _ropes;
    std::vector<platform::Ref<platform::MeshRenderer>> _legs;
    std::vector<platform::Ref<platform::MeshRenderer>> _body;
};

}  // namespace Main::Control::VisualizerFolder
