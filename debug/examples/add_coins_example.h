#pragma once
// AddCoinsExample: how a component hears level endings and uses the wallet from the dependency container.
// While enabled it holds the wallet, pays 1000 coins for a won level and takes 500 for a lost one (the wallet
// refuses a removal larger than the balance; coinsTests counts what was asked either way), logs the balance
// after each, and logs "Coins is updated..." at every change of the wallet.
//
// Content: {"type": "AddCoinsExample"} in a scene whose injector lists the wallet ({"asset": "CoinsData"}).
#include "economy/coins_update_event.h"
#include "economy/i_coins_data.h"
#include "framework/states/level_notifications.h"
#include "platform/content/reflect.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace Examples {

class AddCoinsExample : public platform::Component, public Engine::ILevelCompleted, public Engine::ILevelFailed {
public:
    static void Reflect(platform::TypeBuilder<AddCoinsExample>& type);

    void OnEnable() override;
    void OnDisable() override;
    void LevelCompleted() override;
    void LevelFailed() override;

    platform::Ref<Engine::Coin::ICoinsData> coinsData;
    int coinsTests = 0;

private:
    void OnCoinsUpdated(const Engine::Coin::ParametersUpdate& data);

    Engine::Coin::CoinsUpdateEvent::Token m_Listening = 0;
};

}  // namespace Examples
