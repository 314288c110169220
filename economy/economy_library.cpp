/*
 * Ties the economy's classes to the names that content and saved records know them by. A new type
 * in this library needs its own line here before content can name it in "type".
 */
#include "economy/economy_library.h"

#include "economy/coins_data.h"
#include "economy/coins_record.h"
#include "economy/store/product_so.h"
#include "economy/store/store.h"
#include "economy/store/store_data.h"
#include "economy/store/store_skin_choice.h"
#include "economy/total_coins_count_text.h"
#include "economy/total_coins_text.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterEconomyLibrary(platform::Registration& registration) {
    // The save files of both the wallet and the store carry this name, so changing it would leave
    // players' existing files unread.
    registration.Type<Engine::Coin::Data>("Engine.Coin.Data");
    registration.Type<Engine::Coin::CoinsData>("CoinsData");
    registration.Type<Main::UI::Coin::TotalCoinsText>("TotalCoinsText");
    registration.Type<Main::UI::Coin::TotalCoinsCountText>("TotalCoinsCountText");
    registration.Type<Engine::Store::StoreData>("Engine.Store.StoreData");
    registration.Type<Engine::Store::Store>("Store");
    registration.Type<Main::store::ProductSO>("ProductSO");
    registration.Type<Main::store::StoreSkinChoice>("StoreSkinChoice");
}

}  // namespace gripling
