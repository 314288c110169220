#pragma once
// CoinsUpdateEvent: the wallet's change event; listeners receive what changed.
//
//   auto token = coins.onUpdate().Subscribe([this](const ParametersUpdate& data) { OnUpdateCoins(data); });
//   coins.onUpdate().Unsubscribe(token);
#include "economy/parameters_update.h"
#include "framework/events/callback_event.h"

namespace Engine::Coin {

using CoinsUpdateEvent = Events::CallbackEvent<const ParametersUpdate&>;

}  // namespace Engine::Coin
