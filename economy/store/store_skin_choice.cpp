/*
 * Looks up the chosen skin through the container's store afresh on each call, so a new selection
 * counts from the next call without any notification.
 */
#include "economy/store/store_skin_choice.h"

#include "economy/store/i_store.h"
#include "economy/store/product_so.h"
#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"

namespace Main::store {

void StoreSkinChoice::Reflect(platform::TypeBuilder<StoreSkinChoice>&) {}

void StoreSkinChoice::Inject() {
    Engine::DI::DIContainer::RegisterAsSingle<Control::VisualizerFolder::ISkinChoice>(
        platform::Ref<Control::VisualizerFolder::ISkinChoice>(this));
}

platform::Ref<Control::VisualizerFolder::CharacterSkinSettings> StoreSkinChoice::ChosenSkin() {
    auto store = Engine::DI::DIContainer::AsSingleton(Engine::DI::DIContainer::Bind<Engine::Store::IStore>());
    if (!store) return {};
    const int selected = store->GetIDSelectedProduct();
    // Catches -1 (nothing selected) and keeps an id outside the catalogue from reaching
    // GetProduct.
    if (selected < 0 || selected >= store->GetTotalProducts()) return {};
    // A product of another type than ProductSO ends as no choice.
    auto product = store->GetProduct(selected).As<ProductSO>();
    return product ? product->skin() : platform::Ref<Control::VisualizerFolder::CharacterSkinSettings>();
}

}  // namespace Main::store
