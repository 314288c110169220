/*
 * Keeps the coin balance in step with its saved record and its listeners. Awake replaces the
 * editor's values with the loaded record; after that AddCoins and RemoveCoins change the balance,
 * save it and only then announce it. A bad amount throws in AddCoins but is ignored in
 * RemoveCoins.
 */
#include "economy/coins_data.h"

#include <algorithm>
#include <limits>

#include "framework/data/object_saver.h"
#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/save/save_store.h"

namespace Engine::Coin {

void CoinsData::Reflect(platform::TypeBuilder<CoinsData>& type) {
    type.Field("_idData", &CoinsData::_idData)
        .Field("_data", &CoinsData::_data)
        .Field("initCoins", &CoinsData::initCoins);
}

void CoinsData::Inject() { DI::DIContainer::RegisterAsSingle<ICoinsData>(platform::Ref<ICoinsData>(this)); }

void CoinsData::Awake() {
    const std::string key = GetKey();
    // The current _data goes in as the fallback record, so it must still hold the editor's values
    // here.
    _data = platform::SaveStore::Current().Load(key, ::Data::ObjectSaver::GetSavingPathFile<Coin::Data>(key), _data);
}

std::string CoinsData::GetKey() { return "Coins." + std::to_string(_idData); }

void CoinsData::SaveData() {
    const std::string key = GetKey();
    platform::SaveStore::Current().Save(key, _data, ::Data::ObjectSaver::GetSavingPathFile<Coin::Data>(key));
}

void CoinsData::ResetData(int idData) {
    // Later saves go to the new record, because GetKey builds the key from this number each time.
    _idData = idData;
    _data.totalCoins = initCoins;
}

void CoinsData::AddCoins(int amount) {
    if (amount <= 0) throw platform::ArgumentException("Amount can't be nigative...");
    // A balance that would pass the largest 32-bit count stays there instead of wrapping to a negative one.
    _data.totalCoins = static_cast<int>(
        std::min<long long>(static_cast<long long>(_data.totalCoins) + amount, std::numeric_limits<int>::max()));
    SaveData();
    if (m_OnUpdate.HasListeners()) m_OnUpdate.Invoke({_data.totalCoins, amount, OperationType::Add});
}

void CoinsData::RemoveCoins(int amount) {
    if (amount < 1) return;
    if (_data.totalCoins < amount) return;
    // The checks above leave amount between 1 and the balance: 50 less 20 gives 30, and 50 less 50
    // gives 0.
    _data.totalCoins = std::clamp(_data.totalCoins - amount, 0, _data.totalCoins);
    SaveData();
    if (m_OnUpdate.HasListeners()) m_OnUpdate.Invoke({_data.totalCoins, amount, OperationType::Minus});
}

}  // namespace Engine::Coin
