#include "character/character_initializer.h"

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
    _visualizer->SetSkin(_skins[static_cast<std::size_t>(index)]);
    _characterRoot->Initialization();
}

}  // namespace Main::Control

