/*
 * Runs the market as a row of store tabs, of which ShowStore() makes one current and hides the one
 * before it. Show() sets up the tabs, activates the panel object and opens the default tab; Hide()
 * deactivates the object and leaves no tab current. The random-buy button is worked out from the
 * tabs' state each frame, and also right after a show or a buy.
 */
#include "screens/store/market_view_panel.h"

#include <algorithm>

#include "platform/content/type_builder.h"
#include "platform/core/errors.h"

namespace Main::store {

void MarketViewPanel::Reflect(platform::TypeBuilder<MarketViewPanel>& type) {
    type.Field("_indexDefaultPanel", &MarketViewPanel::_indexDefaultPanel)
        .Field("_myPanel", &MarketViewPanel::_myPanel)
        .Field("_storesPanels", &MarketViewPanel::_storesPanels)
        .Field("_randomBuyButton", &MarketViewPanel::_randomBuyButton)
        .Operation("Show", &MarketViewPanel::Show)
        .Operation("Hide", &MarketViewPanel::Hide)
        .Operation("ShowStore", &MarketViewPanel::ShowStore)
        .Operation("OnClickRandomBuy", &MarketViewPanel::OnClickRandomBuy);
}

void MarketViewPanel::Start() { InitializeTabs(); }

void MarketViewPanel::InitializeTabs() {
    // Start() and Show() both come here, in either order; the flag gives each tab its index just
    // once.
    if (m_IsInited) return;
    for (std::size_t i = 0; i < _storesPanels.size(); ++i)
        _storesPanels[i]->Initialize(Self<MarketViewPanel>(), static_cast<int>(i));
    m_IsInited = true;
}

void MarketViewPanel::Update() { UpdateRandomBuyButton(); }

void MarketViewPanel::Show() {
    // Opened before its first frame (a button of the same frame): the tabs must exist first.
    InitializeTabs();
    m_IsVisible = true;
    _myPanel->SetActive(true);
    ShowStore(_indexDefaultPanel);
    UpdateRandomBuyButton();
}

void MarketViewPanel::ShowStore(int idPanel) {
    // Checked before the current tab is hidden, so a bad index changes nothing: with 3 tabs, 0 to
    // 2 pass while -1 and 3 throw.
    if (idPanel < 0 || idPanel >= static_cast<int>(_storesPanels.size()))
        throw platform::ArgumentOutOfRangeException("Index was outside the bounds of the array.");
    if (m_CurrentPanelView) m_CurrentPanelView->Hide();
    m_CurrentPanelView = _storesPanels[static_cast<std::size_t>(idPanel)];
    m_CurrentPanelView->Show();
}

void MarketViewPanel::Hide() {
    m_IsVisible = false;
    _myPanel->SetActive(false);
    if (m_CurrentPanelView) m_CurrentPanelView->Hide();
    // With no current tab the button update finds nothing locked, and the next ShowStore() has
    // nothing to hide.
    m_CurrentPanelView.Reset();
}

void MarketViewPanel::OnClickRandomBuy() {
    if (m_CurrentPanelView) m_CurrentPanelView->RandomBuyProduct();
    UpdateRandomBuyButton();
}

void MarketViewPanel::UpdateRandomBuyButton() {
    if (!_randomBuyButton) return;
    // A draw running in any tab blocks the button, even when another tab is the current one.
    const bool drawing = std::any_of(_storesPanels.begin(), _storesPanels.end(),
                                     [](const platform::Ref<StoreViewPanel>& tab) { return tab && tab->isRandoming(); });
    const bool locked = m_CurrentPanelView && m_CurrentPanelView->HasLockedProducts();
    // Enabled when the current tab has a locked product and no tab is drawing. The setter is
    // called just on a change, as this runs every frame.
    if (_randomBuyButton->interactable() != (locked && !drawing)) _randomBuyButton->SetInteractable(locked && !drawing);
}

}  // namespace Main::store
