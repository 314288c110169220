#pragma once
// ProductSO: the game's product, a data asset. It keeps the state its store gives it and tells its listeners
// (the store screen's tiles) every change. Unlocking and selecting always agree; the store decides.
//
// Content (data/store/<Name>.json):
//   {"type": "ProductSO", "_title": "EMBER", "_skin": {"asset": "SkinEmber"}}
// Both fields are optional: `_title` is the name its tile shows; `_skin`, when set, is the look the creature
// wears while this product is the store's selection (StoreSkinChoice).
#include <string>

#include "character/visualizer/character_skin_settings.h"
#include "economy/store/i_store.h"
#include "economy/store/product.h"
#include "economy/store/product_state_event.h"
#include "platform/content/reflect.h"

namespace Main::store {

class ProductSO : public Engine::Store::Product {
public:
    static void Reflect(platform::TypeBuilder<ProductSO>& type);

    // ---- IProduct ----
    void Initialize(platform::Ref<Engine::Store::IStore> store, int id) override;
    bool AllowReward() override { return true; }
    bool Reward() override;
    bool Selected() override;
    bool AllowSelect() override { return true; }
    bool Deselect() override;
    bool UpdateState() override;

    int id() const { return m_Id; }
    const platform::Ref<Engine::Store::IStore>& store() const { return m_Store; }
    Engine::Store::ProductStatue state() const { return m_State; }
    Engine::Store::ProductStateEvent& handleStateChanged() { return m_HandleStateChanged; }

    const std::string& title() const { return _title; }
    const platform::Ref<Control::VisualizerFolder::CharacterSkinSettings>& skin() const { return _skin; }

protected:
    // Sets the state and tells the listeners; false (and nobody told) when it is the state already.
    bool ChangeState(Engine::Store::ProductStatue newState);

private:
    std::string _title;
    platform::Ref<Control::VisualizerFolder::CharacterSkinSettings> _skin;

    int m_Id = 0;
    platform::Ref<Engine::Store::IStore> m_Store;
    Engine::Store::ProductStatue m_State = Engine::Store::ProductStatue::Non;
    Engine::Store::ProductStateEvent m_HandleStateChanged;
};

}  // namespace Main::store
