#pragma once
// TotalCoinsText: shows the wallet's balance on a text label. When enabled it writes the shortened balance
// ("0.0": 1234 -> 1.2K) and listens to the wallet; every change after that is written as a plain whole number.
// It takes the wallet from the container when it wakes, so the wallet must be registered by then (an injector
// earlier in the scene, or the main scene's).
//
// Content: {"type": "TotalCoinsText", "_textTotalCoins": {"id": "coinsLabel"}}
#include "economy/i_coins_data.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace Main::UI::Coin {

class TotalCoinsText : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<TotalCoinsText>& type);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual void OnUpdateCoins(const Engine::Coin::ParametersUpdate& data);
    // The shortened form of a balance.
    static std::string ShortCoins(int coins);

    platform::Ref<platform::Text> _textTotalCoins;
    platform::Ref<Engine::Coin::ICoinsData> m_CoinsInfo;

private:
    Engine::Coin::CoinsUpdateEvent::Token m_Subscription = 0;
    platform::Ref<Engine::Coin::ICoinsData> m_SubscribedTo;
};

}  // namespace Main::UI::Coin
