#include "economy/coins_counter.h"

#include "framework/normal/normalization.h"
#include "platform/audio/audio.h"

namespace Main::UI::Coin {
namespace {
// The tick of each step of a count-up (silent where the game ships no such sound); the sound's own cooldown
// drops the ticks of a fast count that would come too close together.
constexpr const char* kTickSound = "SoundCoin";
}  // namespace

CoinsCounter::CoinsCounter(platform::Ref<platform::Text> text, int totalCoins, float timeFinished,
                           float deltaTimeUpdate)
    : _text(std::move(text)), _totalCoins(totalCoins), _timeFinished(timeFinished), _deltaTimeUpdate(deltaTimeUpdate) {}

bool CoinsCounter::UpdateCount(int totalCoins, int amount) {
    if (amount < 0) {
        _text->StopAllRoutines();  // ends a count-up in progress
        _totalCoins = totalCoins;
        Write(_totalCoins);
        m_IsCounting = false;
        return true;
    }
    m_IsCounting = true;
    m_NextTarget = totalCoins;
    // Single precision, cut toward zero, as the step has always been computed.
    const float share = _deltaTimeUpdate * static_cast<float>(totalCoins - _totalCoins) / _timeFinished;
    m_Step = static_cast<int>(share) + 1;
    _text->StartRoutine(UpdateEvery());
    return true;
}

platform::Routine CoinsCounter::UpdateEvery() {
    const std::shared_ptr<CoinsCounter> keep = shared_from_this();  // the routine may outlive its display's hold
    co_await platform::WaitForSeconds{_deltaTimeUpdate};
    _totalCoins += m_Step;
    platform::Audio::PlayIfAuthored(kTickSound);
    if (m_IsCounting && _totalCoins < m_NextTarget) {
        if (_text) _text->StartRoutine(UpdateEvery());
        Write(_totalCoins);
    } else {
        _totalCoins = m_NextTarget;
        m_IsCounting = false;
        Write(m_NextTarget);
    }
}

void CoinsCounter::Write(int coins) {
    if (_text) _text->SetText(Engine::Normal::Normalization::NormalizeScore(static_cast<float>(coins), "0.0"));
}

}  // namespace Main::UI::Coin
