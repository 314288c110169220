#pragma once
// MarketOpener: opens the market from a button in another file (a menu's "SKINS" button), where the market's own
// components cannot be named by id. OpenMarket shows `_market`, or, when none is set, the first active market
// of the scene; with `_openOnStart` it opens the market when it first runs (a preview scene).
//
// Content (templates/store/MarketButton.json):
//   {"type": "MarketOpener", "id": "opener", "_market": null, "_openOnStart": false}
//   {"type": "Button", "onClick": [{"target": {"id": "opener"}, "operation": "OpenMarket"}]}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "screens/store/market_view_panel.h"

namespace Main::store {

class MarketOpener : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<MarketOpener>& type);

    void Start() override;
    // Shows the market; an error line when the scene has none.
    void OpenMarket();

private:
    platform::Ref<MarketViewPanel> _market;
    bool _openOnStart = false;
};

}  // namespace Main::store
