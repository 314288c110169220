#pragma once
// CoinsData: the coin wallet, a data asset. It loads its record when the engine loads it, saves it after every
// change and then announces the change. The record's key is "Coins." followed by `_idData`; the editor value of
// `_data` is the balance on a first run (and whenever the saved record cannot be read).
//
// Content: {"type": "CoinsData", "_idData": 0, "_data": {"totalCoins": 0}, "initCoins": 0}
// It registers itself as the single ICoinsData when an injector asks (Inject), for example
//   {"type": "MonoInjector", "m_Dependencies": [{"asset": "CoinsData"}]}
#include <string>

#include "economy/coins_record.h"
#include "economy/i_coins_data.h"
#include "framework/data/data_interfaces.h"
#include "framework/di/i_dependency.h"
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace Engine::Coin {

class CoinsData final : public platform::DataAsset,
                        public virtual IData,
                        public virtual IResetData,
                        public virtual IAsset,
                        public virtual IAwake,
                        public ICoinsData,
                        public DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<CoinsData>& type);

    // ---- IDependency ----
    void Inject() override;

    // ---- IAwake (the data asset's wake): loads the record ----
    void Awake() override;

    // ---- IData, IResetData ----
    std::string GetKey() override;
    void SaveData() override;
    // Takes `idData` as the record number and puts the balance back to `initCoins`; it does not save.
    void ResetData(int idData) override;

    // ---- ICoinsData ----
    int totalCoins() const override { return _data.totalCoins; }
    CoinsUpdateEvent& onUpdate() override { return m_OnUpdate; }
    void AddCoins(int amount) override;
    void RemoveCoins(int amount) override;

private:
    int _idData = 0;
    Data _data;
    int initCoins = 0;
    CoinsUpdateEvent m_OnUpdate;
};

}  // namespace Engine::Coin
