/*
 * Ties the wallet and both level-ending lists to one enabled period: OnEnable fetches the wallet,
 * joins the lists and then listens for wallet updates, and OnDisable leaves all three. The level
 * callbacks go straight through coinsData, so they rely on OnEnable having filled it.
 */
#include "debug/examples/add_coins_example.h"

#include "framework/di/di_container.h"
#include "framework/states/game_statue.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"

namespace Examples {

void AddCoinsExample::Reflect(platform::TypeBuilder<AddCoinsExample>& type) {
    type.Field("coinsTests", &AddCoinsExample::coinsTests);
}

void AddCoinsExample::OnEnable() {
    coinsData = Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>();
    Engine::GameStatue<Engine::ILevelCompleted>::Subscribe(Self<Engine::ILevelCompleted>());
    Engine::GameStatue<Engine::ILevelFailed>::Subscribe(Self<Engine::ILevelFailed>());
    // The callback captures this, so the token is kept for OnDisable to take the callback out
    // again.
    m_Listening = coinsData->onUpdate().Subscribe([this](const Engine::Coin::ParametersUpdate& data) { OnCoinsUpdated(data); });
}

void AddCoinsExample::OnDisable() {
    Engine::GameStatue<Engine::ILevelCompleted>::Unsubscribe(Self<Engine::ILevelCompleted>());
    Engine::GameStatue<Engine::ILevelFailed>::Unsubscribe(Self<Engine::ILevelFailed>());
    // The wallet may be gone by now, so a null from Get() skips the unsubscribing.
    if (Engine::Coin::ICoinsData* wallet = coinsData.Get()) wallet->onUpdate().Unsubscribe(m_Listening);
}

void AddCoinsExample::LevelCompleted() {
    coinsData->AddCoins(1000);
    coinsTests += 1000;
    platform::log::Info("TotalCoins: " + std::to_string(coinsData->totalCoins()));
}

void AddCoinsExample::LevelFailed() {
    coinsData->RemoveCoins(500);
    // There is no lower bound: two losses from 0 leave -1000.
    coinsTests -= 500;
    platform::log::Info("TotalCoins: " + std::to_string(coinsData->totalCoins()));
}

void AddCoinsExample::OnCoinsUpdated(const Engine::Coin::ParametersUpdate&) { platform::log::Info("Coins is updated..."); }

}  // namespace Examples
