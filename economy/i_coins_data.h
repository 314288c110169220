#pragma once
// ICoinsData: the coin wallet as the rest of the game sees it (DIContainer::GetAsSingle<ICoinsData>()).
#include "economy/coins_update_event.h"

namespace Engine::Coin {

class ICoinsData {
public:
    virtual ~ICoinsData() = default;

    virtual int totalCoins() const = 0;
    // The change event: every change of the balance, after it has been saved.
    virtual CoinsUpdateEvent& onUpdate() = 0;
    // Adds `amount` (more than 0) and saves; 0 or less is an argument error "Amount can't be nigative...".
    virtual void AddCoins(int amount) = 0;
    // Takes `amount` away and saves; nothing at all when it is less than 1 or more than the balance.
    virtual void RemoveCoins(int amount) = 0;
};

}  // namespace Engine::Coin
