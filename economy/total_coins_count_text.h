#pragma once
// TotalCoinsCountText: a balance display that counts up to a new balance (CoinsCounter) instead of jumping,
// and shows a fall at once. Each enabling makes a fresh counter starting from the balance at that moment.
//
// Content: {"type": "TotalCoinsCountText", "_textTotalCoins": {"id": "coinsLabel"}, "_timeCounting": 1,
//           "_smouth": 0.1}   (_timeCounting from 0.1 to 10 s, _smouth, the time between steps, 0.03 to 0.4 s)
#include <memory>

#include "economy/coins_counter.h"
#include "economy/counting_time_rules.h"
#include "economy/total_coins_text.h"

namespace Main::UI::Coin {

class TotalCoinsCountText : public TotalCoinsText {
public:
    static void Reflect(platform::TypeBuilder<TotalCoinsCountText>& type);

    void OnEnable() override;

    // The counter of the current enabling (empty before the first).
    const std::shared_ptr<CoinsCounter>& Counter() const { return m_Counter; }

protected:
    void OnUpdateCoins(const Engine::Coin::ParametersUpdate& data) override;

private:
    platform::BoundedFloat<CountingTimeRange> _timeCounting = 1.0f;
    platform::BoundedFloat<CountingStepRange> _smouth = 0.1f;
    std::shared_ptr<CoinsCounter> m_Counter;
};

}  // namespace Main::UI::Coin
