#pragma once
// CoinsCounter: counts a text label up to a new balance in small steps. Not a component: a display makes one
// each time it is enabled (always through std::make_shared: its step routines keep it alive). The routines run
// on the text label and end with the label's object.
//
// UpdateCount(total, amount): a negative amount stops the count at once and shows `total`; otherwise the label
// counts from the value shown toward `total` by (step seconds x difference / finish seconds, cut toward zero)
// + 1 every step seconds, and lands exactly on `total`; each step ticks (the sound SoundCoin, whose cooldown of
// 0.08 s keeps a fast or doubled count from ticking more than twelve times a second). A rise while a count
// runs starts a second chain: both advance the same shown value. Every write is the shortened form "0.0"
// (1234 -> 1.2K).
#include <memory>

#include "platform/core/ref.h"
#include "platform/scene/routine.h"
#include "platform/ui/text.h"

namespace Main::UI::Coin {

class CoinsCounter : public std::enable_shared_from_this<CoinsCounter> {
public:
    CoinsCounter(platform::Ref<platform::Text> text, int totalCoins, float timeFinished = 3.0f,
                 float deltaTimeUpdate = 0.1f);
    virtual ~CoinsCounter() = default;

    // Always true.
    virtual bool UpdateCount(int totalCoins, int amount);

    bool isCounting() const { return m_IsCounting; }
    // The value shown now and the value being counted to.
    int shownCoins() const { return _totalCoins; }
    int nextTarget() const { return m_NextTarget; }
    int step() const { return m_Step; }

protected:
    // One step: waits the step time, advances the shown value and starts the next step or lands.
    virtual platform::Routine UpdateEvery();
    void Write(int coins);

    platform::Ref<platform::Text> _text;
    int _totalCoins = 0;
    float _timeFinished = 3.0f;
    float _deltaTimeUpdate = 0.1f;
    int m_NextTarget = 0;
    int m_Step = 0;
    bool m_IsCounting = false;
};

}  // namespace Main::UI::Coin
