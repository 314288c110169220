/*
 * Ties the C++ classes of the store screens to the type names that content writes in its "type"
 * fields, so that "StoreViewPanel" in content leads to Main::store::StoreViewPanel.
 */
#include "screens/store/store_screens_registration.h"

#include "platform/content/registration.h"
#include "screens/store/market_opener.h"
#include "screens/store/market_view_panel.h"
#include "screens/store/product_view.h"
#include "screens/store/rounded_outline.h"
#include "screens/store/skin_portrait.h"
#include "screens/store/store_view_panel.h"

namespace gripling {

void RegisterStoreScreens(platform::Registration& registration) {
    // A string here is a key of the content format: renaming it means changing the content that
    // uses it too.
    registration.Type<Main::store::RoundedOutline>("RoundedOutline");
    registration.Type<Main::store::SkinPortrait>("SkinPortrait");
    registration.Type<Main::store::ProductView>("ProductView");
    registration.Type<Main::store::StoreViewPanel>("StoreViewPanel");
    registration.Type<Main::store::MarketViewPanel>("MarketViewPanel");
    registration.Type<Main::store::MarketOpener>("MarketOpener");
}

}  // namespace gripling
