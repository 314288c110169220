#pragma once
// CharacterInitializer: when the creature wakes, dresses it in a skin drawn at random from its list (the
// engine's seeded random source, so every wake may pick another) and initialises the character root. When the
// container holds an ISkinChoice that names a skin (the store's selection), that skin is worn instead.
// The skin goes on first: the root's initialisation then finds the skin head's animator.
#include <vector>

#include "character/character_root.h"
#include "character/visualizer/character_skin_settings.h"
#include "character/visualizer/character_visualizer.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control {

class CharacterInitializer : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<CharacterInitializer>& type);

    void Awake() override;

private:
    std::vector<platform::Ref<VisualizerFolder::CharacterSkinSettings>> _skins;
    platform::Ref<VisualizerFolder::CharacterVisualizer> _visualizer;
    platform::Ref<CharacterRoot> _characterRoot;
};

}  // namespace Main::Control
