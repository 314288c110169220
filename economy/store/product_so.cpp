/*
 * Mirrors in a product asset the state its store holds for it. Initialize and UpdateState pull the
 * state from the store, while Reward, Selected and Deselect set it directly; all of them go
 * through ChangeState, which tells the listeners.
 */
#include "economy/store/product_so.h"

#include "platform/content/type_builder.h"

namespace Main::store {

using Engine::Store::ProductStatue;

void ProductSO::Reflect(platform::TypeBuilder<ProductSO>& type) {
    type.Field("_title", &ProductSO::_title).Field("_skin", &ProductSO::_skin);
}

void ProductSO::Initialize(platform::Ref<Engine::Store::IStore> store, int id) {
    m_Store = std::move(store);
    m_Id = id;
    UpdateState();
}

bool ProductSO::UpdateState() { return ChangeState(m_Store->GetProductState(m_Id)); }

bool ProductSO::Reward() { return ChangeState(ProductStatue::Selected); }

bool ProductSO::Selected() { return ChangeState(ProductStatue::Selected); }

bool ProductSO::Deselect() { return ChangeState(ProductStatue::Bought); }

bool ProductSO::ChangeState(ProductStatue newState) {
    if (newState == m_State) return false;
    // Stored before the event, so a listener that reads state() sees the new value.
    m_State = newState;
    m_HandleStateChanged.Invoke(newState);
    return true;
}

}  // namespace Main::store
