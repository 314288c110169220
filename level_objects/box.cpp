/*
 * Breaks a loot box when the distance check in BaseItem reports it within reach: the limb lets go,
 * the fragments, coins, effect and sound follow, and the object is destroyed last.
 */
#include "level_objects/box.h"

#include "economy/i_coins_data.h"
#include "framework/di/di_container.h"
#include "platform/audio/audio.h"
#include "platform/content/instantiate.h"
#include "platform/content/bounded_field_codec.h"
#include "platform/content/type_builder.h"
#include "platform/core/random.h"
#include "platform/scene/engine.h"

namespace ControllerFolder::ItemFolder {

void Box::Reflect(platform::TypeBuilder<Box>& type) {
    type.Base<BaseItem>()
        .Field("_crumblingObject", &Box::_crumblingObject)
        .Field("_minLoot", &Box::_minLoot)
        .Field("_maxLoot", &Box::_maxLoot)
        .Field("_breakSound", &Box::_breakSound);
}

void Box::OnDestroyEnd(Main::Control::Leg&) {
    // Set before anything else happens, so a repeated call cannot pay or spawn twice.
    if (_isDestroy) return;
    _isDestroy = true;

    // BaseItem::OnLeg filled in this collector at pick-up, so the method relies on having been
    // reached that way.
    LegItemCollector->DropItem();

    const platform::Vector3 position = transform().position();
    // The scalar part comes first, so this is the identity: spawned objects do not take over the
    // box's tilt.
    const platform::Quaternion noRotation(1, 0, 0, 0);
    if (_crumblingObject) platform::Instantiate(*_crumblingObject.Source(), position, noRotation);

    // A draw of 0 (a range that starts at 0) pays nothing rather than failing half-way through the break.
    const int loot = platform::Random::Range(_minLoot, _maxLoot);
    // Bounds of 3 and 6 pay 3, 4 or 5 coins.
    if (loot > 0) Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>()->AddCoins(loot);

    if (FX) platform::Instantiate(*FX.Source(), position, noRotation);
    platform::Audio::Play(_breakSound);
    platform::Engine::Current().Destroy(gameObject());
}

}  // namespace ControllerFolder::ItemFolder
