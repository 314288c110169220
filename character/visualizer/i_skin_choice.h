#pragma once
// ISkinChoice: a skin the player chose (the store's selected product), looked up as the container's single
// ISkinChoice when the creature wakes. When one is registered and it names a skin, the creature wears that skin
// instead of one drawn from its own list; gone means no choice.
#include "character/visualizer/character_skin_settings.h"
#include "platform/core/ref.h"

namespace Main::Control::VisualizerFolder {

class ISkinChoice {
public:
    virtual ~ISkinChoice() = default;
    virtual platform::Ref<CharacterSkinSettings> ChosenSkin() = 0;
};

}  // namespace Main::Control::VisualizerFolder
