#pragma once
// StoreViewPanel: one tab of the market. When the market builds it, it makes one tile (a copy of
// `_productViewTemplate`) per product under `_contents`, in product order, and wires its header button to show
// it. Showing or hiding the tab activates or deactivates `_contents`.
//
// The random unlock (RandomBuyProduct) is a short lottery over the tab's locked tiles: every `_updateEvery`
// seconds of game time the highlight jumps to a locked tile drawn at random (the same one may come twice),
// `_randomSteps` + 1 times in all; one wait after the last jump the highlighted product is unlocked and selected.
// A press while a lottery runs does nothing; with nothing locked the lottery ends after one wait. Closing the
// market (deactivating the tab's object) abandons a running lottery: nothing is unlocked and the next press
// starts a new one.
//
// Content: {"type": "StoreViewPanel", "_contents": {"id": "grid"}, "_headerButton": {"id": "tabButton"},
//   "_productViewTemplate": {"template": "ProductTile"}, "_randomSteps": 7, "_updateEvery": 0.5,
//   "_productIds": [0, 1, 2], "_headerSelected": {"id": "tabOn"},
//   "_tickSound": {"asset": "SoundLotteryTick"}, "_unlockSound": {"asset": "SoundLotteryUnlock"}}
// `_productIds` (optional) lists the products the tab shows, in product order; empty shows them all.
// `_headerSelected` (optional) is shown while the tab is; the sounds are optional.
#include <vector>

#include "economy/store/i_store.h"
#include "platform/audio/sound.h"
#include "platform/content/bounded_field.h"
#include "platform/content/prefab.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "screens/i_panel.h"
#include "screens/store/product_view.h"

namespace Main::store {

class MarketViewPanel;

class StoreViewPanel : public platform::Component, public virtual IPanel {
public:
    static void Reflect(platform::TypeBuilder<StoreViewPanel>& type);

    // Takes the first live store of the container (a null-reference error when there is none), makes the
    // tiles, wires the header button to marketView.ShowStore(id) and hides the tab.
    void Initialize(platform::Ref<MarketViewPanel> marketView, int id);

    // ---- IPanel ----
    bool isVisible() const override { return m_IsVisible; }
    void Show() override;
    void Hide() override;

    void SelectProduct(int idProduct);
    // Starts the lottery (see above).
    void RandomBuyProduct();
    // True when some tile of the tab is locked.
    bool HasLockedProducts() const;

    void OnDisable() override;

    const platform::Ref<Engine::Store::IStore>& store() const { return m_Store; }
    int id() const { return m_Id; }
    bool isRandoming() const { return m_IsRandoming; }
    const platform::Ref<MarketViewPanel>& marketView() const { return m_MarketView; }
    // The tile highlighted now, or gone.
    const platform::Ref<ProductView>& productView() const { return m_ProductView; }
    const std::vector<platform::Ref<ProductView>>& productsView() const { return m_ProductsView; }
    const platform::Ref<platform::Button>& headerButton() const { return _headerButton; }
    const platform::Ref<platform::RectTransform>& contents() const { return _contents; }

private:
    platform::Routine Lottery(std::vector<platform::Ref<ProductView>> candidates, int step);
    void BuyProduct(const platform::Ref<ProductView>& productView);
    void Highlight(const platform::Ref<ProductView>& productView);
    // The ids the tab shows, in product order (bad entries of `_productIds` are reported and left out).
    std::vector<int> ShownProductIds() const;

    platform::Ref<platform::RectTransform> _contents;
    platform::Ref<platform::Button> _headerButton;
    platform::Prefab<ProductView> _productViewTemplate;
    int _randomSteps = 7;
    platform::BoundedFloat<platform::NonNegativeNumber> _updateEvery = 0.5f;
    std::vector<int> _productIds;
    platform::Ref<platform::GameObject> _headerSelected;
    platform::Ref<platform::Sound> _tickSound;
    platform::Ref<platform::Sound> _unlockSound;

    platform::Ref<Engine::Store::IStore> m_Store;
    int m_Id = 0;
    bool m_IsRandoming = false;
    bool m_IsVisible = false;
    platform::Ref<MarketViewPanel> m_MarketView;
    platform::Ref<ProductView> m_ProductView;
    std::vector<platform::Ref<ProductView>> m_ProductsView;
    platform::RoutineId m_Lottery = 0;
};

}  // namespace Main::store
