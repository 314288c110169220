/*
 * Passes additions and subtractions of coins to a counter that drives the label, in place of the
 * base class's direct write.
 */
#include "economy/total_coins_count_text.h"

#include "platform/content/bounded_field_codec.h"
#include "platform/content/type_builder.h"

namespace Main::UI::Coin {

void TotalCoinsCountText::Reflect(platform::TypeBuilder<TotalCoinsCountText>& type) {
    type.Base<TotalCoinsText>()
        .Field("_timeCounting", &TotalCoinsCountText::_timeCounting)
        .Field("_smouth", &TotalCoinsCountText::_smouth);
}

void TotalCoinsCountText::OnEnable() {
    // Made before the base class subscribes, so the first update already finds a counter.
    m_Counter = std::make_shared<CoinsCounter>(_textTotalCoins, m_CoinsInfo->totalCoins(), _timeCounting, _smouth);
    TotalCoinsText::OnEnable();
}

void TotalCoinsCountText::OnUpdateCoins(const Engine::Coin::ParametersUpdate& data) {
    int change = 0;
    switch (data.operation) {
        case Engine::Coin::OperationType::Add: change = data.amount; break;
        // The counter takes a signed change: spending 30 out of 100 passes total 70 and change
        // -30.
        case Engine::Coin::OperationType::Minus: change = -data.amount; break;
        // Other operations leave the counter untouched.
        default: return;
    }
    m_Counter->UpdateCount(data.total, change);
}

}  // namespace Main::UI::Coin
