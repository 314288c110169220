#include "character/character_initializer.h"

#include "character/visualizer/i_skin_choice.h"
#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/core/random.h"

namespace Main::Control {

void CharacterInitializer::Reflect(platform::TypeBuilder<CharacterInitializer>& type) {
    type.Field("_skins", &CharacterInitializer::_skins)
        .Field("_visualizer", &CharacterInitializer::_visualizer)
        .Field("_characterRoot", &CharacterInitializer::_characterRoot);
}

void CharacterInitializer::Awake() {
    if (_skins.empty())
        throw platform::ArgumentException("CharacterInitializer: _skins is empty; list at least one skin.");
    const int index = platform::Random::Range(0, static_cast<int>(_skins.size()));
    platform::Ref<VisualizerFolder::CharacterSkinSettings> skin = _skins[static_cast<std::size_t>(index)];
    // A skin the player chose takes the drawn one's place. The draw happens all the same, so the random stream
    // (and every replay) is the same with or without a choice.
    if (auto choice = Engine::DI::DIContainer::GetAsSingle<VisualizerFolder::ISkinChoice>())
        if (auto chosen = choice->ChosenSkin()) skin = chosen;
    _visualizer->SetSkin(skin);
    _characterRoot->Initialization();
}

}  // namespace Main::Control

