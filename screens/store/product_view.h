#pragma once
// ProductView: one tile of the store: it shows its product's state with one of three look objects (`_selected`,
// `_locked`, `_unselected` for Bought) and the lottery's highlight with `_hover`. It follows the product's state
// changes from Initialize until it is destroyed. Its button calls MakeSelect: the store selects owned tiles and
// refuses locked and already selected ones.
//
// Content (the tile template): {"type": "ProductView", "_selected": {"id": "selectedLook"},
//   "_locked": {"id": "lockedLook"}, "_unselected": {"id": "ownedLook"}, "_hover": {"id": "hover"},
//   "_portrait": {"id": "portrait"}, "_title": {"id": "title"}}
// `_portrait` (a SkinPortrait given the product's skin) and `_title` (a label given the product's title) are
// optional.
#include "economy/store/i_product.h"
#include "economy/store/product_so.h"
#include "economy/store/product_state_event.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"
#include "screens/store/skin_portrait.h"

namespace Main::store {

class StoreViewPanel;

class ProductView : public platform::Component {
public:
    ~ProductView() override;
    static void Reflect(platform::TypeBuilder<ProductView>& type);

    // Remembers the tab and the product (which must be a ProductSO), shows its state and follows its changes.
    void Initialize(platform::Ref<StoreViewPanel> storePanel, platform::Ref<Engine::Store::IProduct> product);
    // Shows the look of `statue` (Non keeps the look shown).
    void UpdateStatue(Engine::Store::ProductStatue statue);
    void SetHover(bool enableHover);
    // The tile's button: asks its tab to select the product.
    void MakeSelect();

    void OnDestroy() override;

    const platform::Ref<StoreViewPanel>& storePanel() const { return m_StorePanel; }
    const platform::Ref<ProductSO>& product() const { return m_Product; }
    Engine::Store::ProductStatue statue() const { return m_Statue; }
    // The look object shown now (gone when none).
    const platform::Ref<platform::GameObject>& currentObject() const { return _currentObject; }
    bool isHovered() const { return _hover && _hover->activeSelf(); }

private:
    void Unsubscribe();

    platform::Ref<platform::GameObject> _selected;
    platform::Ref<platform::GameObject> _locked;
    platform::Ref<platform::GameObject> _unselected;
    platform::Ref<platform::GameObject> _hover;
    platform::Ref<SkinPortrait> _portrait;
    platform::Ref<platform::Text> _title;

    platform::Ref<platform::GameObject> _currentObject;
    platform::Ref<StoreViewPanel> m_StorePanel;
    platform::Ref<ProductSO> m_Product;
    Engine::Store::ProductStatue m_Statue = Engine::Store::ProductStatue::Non;
    Engine::Store::ProductStateEvent::Token m_Subscription = 0;
};

}  // namespace Main::store
