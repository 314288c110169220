#pragma once
// StoreSkinChoice: tells the creature which skin the player chose: the skin of the store's selected product
// (the first live store of the container's IStore list). No store, no selection, or a selected product that
// names no skin: no choice, and the creature draws its look as it always does.
//
// Content: {"type": "StoreSkinChoice"} (data/store/StoreSkins.json). It registers itself as the single
// ISkinChoice when an injector asks; list it after the store, for example
//   {"type": "MonoInjector", "m_Dependencies": [{"asset": "Store"}, {"asset": "StoreSkins"}]}
#include "character/visualizer/i_skin_choice.h"
#include "framework/di/i_dependency.h"
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace Main::store {

class StoreSkinChoice final : public platform::DataAsset,
                              public Control::VisualizerFolder::ISkinChoice,
                              public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<StoreSkinChoice>& type);

    void Inject() override;
    platform::Ref<Control::VisualizerFolder::CharacterSkinSettings> ChosenSkin() override;
};

}  // namespace Main::store
