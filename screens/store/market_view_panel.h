#pragma once
// MarketViewPanel: the store screen, a panel of tabs (StoreViewPanel). It builds its tabs the first time it
// runs; Show opens `_myPanel` on the default tab, ShowStore switches tabs (the tab headers call it), Hide closes
// it. OnClickRandomBuy (the random-unlock button) runs the current tab's lottery.
//
// Content (templates/store/Market.json holds the whole overlay):
//   {"type": "MarketViewPanel", "_indexDefaultPanel": 0, "_myPanel": {"id": "overlay"},
//    "_storesPanels": [{"id": "classicTab"}, {"id": "wildTab"}], "_randomBuyButton": {"id": "randomButton"}}
// `_randomBuyButton` (optional) takes presses only while the current tab has a locked product and no tab runs a
// lottery.
#include <vector>

#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "screens/i_panel.h"
#include "screens/store/store_view_panel.h"

namespace Main::store {

class MarketViewPanel : public platform::Component, public virtual IPanel {
public:
    static void Reflect(platform::TypeBuilder<MarketViewPanel>& type);

    void Start() override;
    void Update() override;

    // ---- IPanel ----
    bool isVisible() const override { return m_IsVisible; }
    void Show() override;
    void Hide() override;

    // Hides the current tab and shows tab `idPanel` (an index outside the tabs is an out-of-range error).
    void ShowStore(int idPanel);
    void OnClickRandomBuy();

    const platform::Ref<StoreViewPanel>& currentPanelView() const { return m_CurrentPanelView; }
    bool isInited() const { return m_IsInited; }
    const std::vector<platform::Ref<StoreViewPanel>>& storesPanels() const { return _storesPanels; }

private:
    void InitializeTabs();
    void UpdateRandomBuyButton();

    int _indexDefaultPanel = 0;
    platform::Ref<platform::GameObject> _myPanel;
    std::vector<platform::Ref<StoreViewPanel>> _storesPanels;
    platform::Ref<platform::Button> _randomBuyButton;

    platform::Ref<StoreViewPanel> m_CurrentPanelView;
    bool m_IsInited = false;
    bool m_IsVisible = false;
};

}  // namespace Main::store
