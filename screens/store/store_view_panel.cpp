/*
 * Builds one tab of the market and runs its random unlock. Initialize must come first: it finds
 * the store, fills m_ProductsView and ends hidden, and the other methods use what it set.
 * RandomBuyProduct collects the locked tiles and starts the Lottery routine, which moves the
 * highlight through Highlight and finishes in BuyProduct. m_IsRandoming and m_Lottery tie the
 * routine to OnDisable, which can stop it halfway.
 */
#include "screens/store/store_view_panel.h"

#include <algorithm>

#include "framework/di/di_container.h"
#include "platform/audio/audio.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/ui/layout_rebuilder.h"
#include "screens/store/market_view_panel.h"

namespace Main::store {

using Engine::Store::ProductStatue;

// The strings are the names content uses for these fields and operations, so a renamed member has
// to keep its string or the content must change with it.
void StoreViewPanel::Reflect(platform::TypeBuilder<StoreViewPanel>& type) {
    type.Field("_contents", &StoreViewPanel::_contents)
        .Field("_headerButton", &StoreViewPanel::_headerButton)
        .Field("_productViewTemplate", &StoreViewPanel::_productViewTemplate)
        .Field("_randomSteps", &StoreViewPanel::_randomSteps)
        .Field("_updateEvery", &StoreViewPanel::_updateEvery)
        .Field("_productIds", &StoreViewPanel::_productIds)
        .Field("_headerSelected", &StoreViewPanel::_headerSelected)
        .Field("_tickSound", &StoreViewPanel::_tickSound)
        .Field("_unlockSound", &StoreViewPanel::_unlockSound)
        .Operation("Show", &StoreViewPanel::Show)
        .Operation("Hide", &StoreViewPanel::Hide)
        .Operation("RandomBuyProduct", &StoreViewPanel::RandomBuyProduct)
        .Operation("SelectProduct", &StoreViewPanel::SelectProduct);
}

void StoreViewPanel::Initialize(platform::Ref<MarketViewPanel> marketView, int id) {
    m_Id = id;
    m_MarketView = std::move(marketView);
    m_Store = Engine::DI::DIContainer::AsSingleton(Engine::DI::DIContainer::Bind<Engine::Store::IStore>());
    // Thrown before a tile exists, as ShownProductIds and the loop below both go through m_Store.
    if (!m_Store) throw platform::NullReferenceException();

    m_ProductsView.clear();
    for (const int idProduct : ShownProductIds()) {
        auto tile = platform::Instantiate(_productViewTemplate, &_contents->transform());
        if (!tile)
            throw platform::ArgumentException("StoreViewPanel \"" + gameObject().Name() +
                                              "\": _productViewTemplate has no ProductView on its root");
        m_ProductsView.push_back(tile);
        tile->Initialize(Self<StoreViewPanel>(), m_Store->GetProduct(idProduct));
    }
    // The listener holds its own copies of the market reference and the id instead of this, and
    // checks that the market is still there when the click comes.
    _headerButton->onClick.AddListener([market = m_MarketView, id] {
        if (market) market->ShowStore(id);
    });
    // Lays out the new tiles before Hide deactivates _contents.
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(*_contents);
    Hide();
}

// With 4 products, {3, 1, 3, 7} gives {1, 3}: 7 is reported and dropped, the rest is sorted and
// the second 3 goes. An empty list gives 0 to 3.
std::vector<int> StoreViewPanel::ShownProductIds() const {
    const int total = m_Store->GetTotalProducts();
    std::vector<int> ids;
    if (_productIds.empty()) {
        for (int idProduct = 0; idProduct < total; ++idProduct) ids.push_back(idProduct);
        return ids;
    }
    for (const int idProduct : _productIds) {
        if (idProduct < 0 || idProduct >= total) {
            platform::log::Error("StoreViewPanel \"" + gameObject().Name() + "\": _productIds: " +
                                 std::to_string(idProduct) + " is not a product of the store (0 to " +
                                 std::to_string(total - 1) + "); left out");
            continue;
        }
        ids.push_back(idProduct);
    }
    std::sort(ids.begin(), ids.end());
    // std::unique drops equal neighbours alone, which is why the sort comes first.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

void StoreViewPanel::Show() {
    m_IsVisible = true;
    _contents->gameObject().SetActive(true);
    if (_headerSelected) _headerSelected->SetActive(true);
}

void StoreViewPanel::Hide() {
    m_IsVisible = false;
    _contents->gameObject().SetActive(false);
    if (_headerSelected) _headerSelected->SetActive(false);
}

void StoreViewPanel::SelectProduct(int idProduct) { m_Store->SelectProduct(idProduct); }

bool StoreViewPanel::HasLockedProducts() const {
    return std::any_of(m_ProductsView.begin(), m_ProductsView.end(), [](const platform::Ref<ProductView>& tile) {
        return tile && tile->statue() == ProductStatue::ForBuy;
    });
}

// The candidates are gathered once, at the press; the draw doesn't look at their state again.
// Without the guard a second press would overwrite m_Lottery, and OnDisable could no longer stop
// the first routine.
void StoreViewPanel::RandomBuyProduct() {
    if (m_IsRandoming) return;
    std::vector<platform::Ref<ProductView>> candidates;
    for (const auto& tile : m_ProductsView)
        if (tile && tile->statue() == ProductStatue::ForBuy) candidates.push_back(tile);
    m_Lottery = StartRoutine(Lottery(std::move(candidates), _randomSteps));
    // Set after StartRoutine, which relies on Lottery waiting before it can clear the flag; a flag
    // cleared first would be set here for good and block later presses.
    m_IsRandoming = true;
}

// Takes the candidates by value because the routine outlives the vector of RandomBuyProduct. With
// step 2 the passes see 2, 1 and 0, each moving the highlight, and the fourth sees -1 and buys:
// three jumps, four waits.
platform::Routine StoreViewPanel::Lottery(std::vector<platform::Ref<ProductView>> candidates, int step) {
    // One pass of the loop is one step of the lottery.
    while (true) {
        co_await platform::WaitForSeconds{_updateEvery};
        if (step < 0) {
            // The drawn tile stays productView, without its highlight.
            if (m_ProductView) m_ProductView->SetHover(false);
            BuyProduct(m_ProductView);
            m_IsRandoming = false;
            co_return;
        }
        if (candidates.empty()) {
            m_IsRandoming = false;
            co_return;
        }
        --step;
        // The upper bound has to be exclusive for pick to be a valid index: 3 candidates give 0 to
        // 2.
        const int pick = platform::Random::Range(0, static_cast<int>(candidates.size()));
        Highlight(candidates[static_cast<std::size_t>(pick)]);
        platform::Audio::Play(_tickSound);
    }
}

// The old tile is switched off before the new one is switched on, so a tile drawn twice in a row
// ends up lit. An empty reference just clears the highlight.
void StoreViewPanel::Highlight(const platform::Ref<ProductView>& productView) {
    if (m_ProductView) m_ProductView->SetHover(false);
    m_ProductView = productView;
    if (m_ProductView) m_ProductView->SetHover(true);
}

void StoreViewPanel::BuyProduct(const platform::Ref<ProductView>& productView) {
    if (!productView || !productView->product()) return;
    const int idProduct = productView->product()->id();
    m_Store->BuyProduct(idProduct);
    m_Store->SelectProduct(idProduct);  // refused: unlocking has selected it already
    platform::Audio::Play(_unlockSound);
}

// A stopped routine never reaches its own reset of m_IsRandoming, so the flag is cleared here;
// otherwise the next press would be ignored.
void StoreViewPanel::OnDisable() {
    if (!m_IsRandoming) return;
    StopRoutine(m_Lottery);
    Highlight({});
    m_IsRandoming = false;
}

}  // namespace Main::store
