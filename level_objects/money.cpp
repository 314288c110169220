#include "level_objects/money.h"

#include "economy/i_coins_data.h"
#include "framework/di/di_container.h"
#include "platform/audio/audio.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"

namespace Main::Control::ItemFolder {
namespace {
// Time between two checks of whether the taken money may go.
constexpr float kRemovalCheckSeconds = 0.1f;
}  // namespace

void Money::Reflect(platform::TypeBuilder<Money>& type) {
    type.Base<LegCollision>()
        .Field("_secondsInvulnerability", &Money::_secondsInvulnerability)
        .Field("_coinsAdded", &Money::_coinsAdded)
        .Field("_fx", &Money::_fx)
        .Field("_takenSound", &Money::_takenSound);
}

void Money::Awake() { StartRoutine(Invulnerability()); }

platform::Routine Money::Invulnerability() {
    co_await platform::WaitForSeconds{_secondsInvulnerability};
    _canDestroy = true;
}

void Money::OnLeg(Leg&) {
    if (_isDestroyed) return;
    // Marked first: a wallet that refuses the amount must not make the money pay again at every touch.
    _isDestroyed = true;
    if (_coinsAdded > 0) Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>()->AddCoins(_coinsAdded);
    platform::Audio::Play(_takenSound);
    StartRoutine(Removal());
}

platform::Routine Money::Removal() {
    while (!_canDestroy) co_await platform::WaitForSeconds{kRemovalCheckSeconds};
    if (_fx) platform::Instantiate(*_fx.Source(), transform().position(), platform::Quaternion(1, 0, 0, 0));
    platform::Engine::Current().Destroy(gameObject());
}

}  // namespace Main::Control::ItemFolder
