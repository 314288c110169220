/*
 * Passes a button press, or its own Start(), on to the market's Show().
 */
#include "screens/store/market_opener.h"

#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace Main::store {

void MarketOpener::Reflect(platform::TypeBuilder<MarketOpener>& type) {
    type.Field("_market", &MarketOpener::_market)
        .Field("_openOnStart", &MarketOpener::_openOnStart)
        .Operation("OpenMarket", &MarketOpener::OpenMarket);
}

void MarketOpener::Start() {
    if (_openOnStart) OpenMarket();
}

void MarketOpener::OpenMarket() {
    // A market found here is kept, so later presses skip the search; a failed search leaves the
    // reference empty and the next press searches again.
    if (!_market) _market = platform::Engine::Current().FindObjectOfType<MarketViewPanel>();
    if (!_market) {
        platform::log::Error("MarketOpener \"" + gameObject().Name() + "\": the scene has no market to open");
        return;
    }
    _market->Show();
}

}  // namespace Main::store
