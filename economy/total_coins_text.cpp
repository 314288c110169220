/*
 * Keeps a label in step with the wallet while the component is enabled. Awake fetches the wallet,
 * OnEnable writes the balance and subscribes, and OnDisable unsubscribes. Awake must run first,
 * because OnEnable uses the wallet without a check.
 */
#include "economy/total_coins_text.h"

#include "platform/content/type_builder.h"

#include <string>

#include "framework/di/di_container.h"
#include "framework/normal/normalization.h"

namespace Main::UI::Coin {

void TotalCoinsText::Reflect(platform::TypeBuilder<TotalCoinsText>& type) {
    type.Field("_textTotalCoins", &TotalCoinsText::_textTotalCoins);
}

void TotalCoinsText::Awake() { m_CoinsInfo = Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>(); }

void TotalCoinsText::OnEnable() {
    _textTotalCoins->SetText(ShortCoins(m_CoinsInfo->totalCoins()));
    // Remembers which wallet issued the token, so OnDisable leaves that same one.
    m_SubscribedTo = m_CoinsInfo;
    m_Subscription = m_CoinsInfo->onUpdate().Subscribe(
        [self = Self<TotalCoinsText>()](const Engine::Coin::ParametersUpdate& data) {
            // The callback holds a reference to the component and does nothing once the component
            // is gone.
            if (self) self->OnUpdateCoins(data);
        });
}

void TotalCoinsText::OnDisable() {
    // The wallet may have gone with its engine first; then there is nothing to leave.
    if (m_SubscribedTo) m_SubscribedTo->onUpdate().Unsubscribe(m_Subscription);
    // Forgetting the wallet makes a second OnDisable without an enable harmless.
    m_SubscribedTo.Reset();
    m_Subscription = 0;
}

void TotalCoinsText::OnUpdateCoins(const Engine::Coin::ParametersUpdate& data) {
    _textTotalCoins->SetText(std::to_string(data.total));
}

std::string TotalCoinsText::ShortCoins(int coins) {
    return Engine::Normal::Normalization::NormalizeScore(static_cast<float>(coins), "0.0");
}

}  // namespace Main::UI::Coin
