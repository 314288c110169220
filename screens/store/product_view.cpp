/*
 * Keeps a store tile's look in step with its product. Initialize fills in title and portrait,
 * shows the current state and subscribes to later changes, which arrive through UpdateStatue.
 * MakeSelect sends a press the other way, handing the product's id to the tab; the look changes
 * only once the product reports a new state.
 */
#include "screens/store/product_view.h"

#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "screens/store/store_view_panel.h"

namespace Main::store {

using Engine::Store::ProductStatue;

void ProductView::Reflect(platform::TypeBuilder<ProductView>& type) {
    type.Field("_selected", &ProductView::_selected)
        .Field("_locked", &ProductView::_locked)
        .Field("_unselected", &ProductView::_unselected)
        .Field("_hover", &ProductView::_hover)
        .Field("_portrait", &ProductView::_portrait)
        .Field("_title", &ProductView::_title)
        .Operation("MakeSelect", &ProductView::MakeSelect)
        .Operation("SetHover", &ProductView::SetHover);
}

// A tile that never woke (its tab was never opened) gets no OnDestroy; it must still leave its product, which
// lives for the run.
ProductView::~ProductView() { Unsubscribe(); }

void ProductView::Initialize(platform::Ref<StoreViewPanel> storePanel, platform::Ref<Engine::Store::IProduct> product) {
    // Checked before anything is changed, so a refused product leaves the earlier binding intact.
    auto game = product.As<ProductSO>();
    if (!game) throw platform::ArgumentException("ProductView: the product must be a ProductSO.");
    // Has to run before m_Product is replaced, because Unsubscribe reaches the old event through
    // it.
    Unsubscribe();
    m_StorePanel = std::move(storePanel);
    m_Product = game;
    if (_title) _title->SetText(game->title());
    if (_portrait) _portrait->SetSkin(game->skin());
    UpdateStatue(game->state());
    m_Subscription = game->handleStateChanged().Subscribe([self = Self<ProductView>()](ProductStatue statue) {
        if (self) self->UpdateStatue(statue);
    });
}

void ProductView::UpdateStatue(ProductStatue statue) {
    if (statue == m_Statue) return;
    if (_currentObject) _currentObject->SetActive(false);
    m_Statue = statue;
    switch (statue) {
        case ProductStatue::Selected: _currentObject = _selected; break;
        case ProductStatue::ForBuy: _currentObject = _locked; break;
        case ProductStatue::Bought: _currentObject = _unselected; break;
        // _currentObject stays as it was, so the look switched off above comes straight back on.
        case ProductStatue::Non: break;
    }
    if (_currentObject) _currentObject->SetActive(true);
}

void ProductView::SetHover(bool enableHover) {
    if (_hover) _hover->SetActive(enableHover);
}

void ProductView::MakeSelect() {
    if (!m_StorePanel || !m_Product) return;
    m_StorePanel->SelectProduct(m_Product->id());
}

void ProductView::OnDestroy() { Unsubscribe(); }

void ProductView::Unsubscribe() {
    // Token 0 stands for no subscription, which makes repeated calls harmless; if the product is
    // gone, the token is just dropped.
    if (m_Subscription != 0)
        if (ProductSO* product = m_Product.Get()) product->handleStateChanged().Unsubscribe(m_Subscription);
    m_Subscription = 0;
}

}  // namespace Main::store
