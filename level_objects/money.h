#pragma once
// Money: a coin pickup. The first touch of a live limb pays `_coinsAdded` coins into the wallet at once and the
// money goes, but never within `_secondsInvulnerability` seconds of its waking: it stays until the first check
// (every 0.1 s) at or after that time. It pays once. `_fx`, when set, is spawned where the money was as it goes;
// `_takenSound` plays at the touch that pays.
//
// Content: {"type": "Money", "_coinsAdded": 5, "_secondsInvulnerability": 0.5, "_fx": {"template": "MoneyEffect"},
//           "_takenSound": {"asset": "SoundMoney"}}
#include "level_objects/leg_collision.h"
#include "platform/audio/sound.h"
#include "platform/content/prefab.h"

namespace Main::Control::ItemFolder {

class Money : public LegCollision {
public:
    static void Reflect(platform::TypeBuilder<Money>& type);

    void Awake() override;

    bool CanDestroy() const { return _canDestroy; }
    bool IsDestroyed() const { return _isDestroyed; }

protected:
    void OnLeg(Leg& leg) override;

private:
    platform::Routine Invulnerability();
    platform::Routine Removal();

    bool _canDestroy = false;
    bool _isDestroyed = false;
    float _secondsInvulnerability = 0.5f;
    int _coinsAdded = 5;
    platform::Prefab<platform::GameObject> _fx;
    platform::Ref<platform::Sound> _takenSound;
};

}  // namespace Main::Control::ItemFolder
