#pragma once
// The lifecycle interfaces of saved data assets. A persistent data asset (coins, store, switches, levels data)
// implements IData, IResetData and IAwake: the engine calls Awake() once, when it loads the asset, and the asset
// loads its record there; after every change it calls its own SaveData().
//
// IAwake::Awake() is the same function as platform::DataAsset::Awake(): one override serves both.
#include <string>

namespace Engine {

// Marker of the data-asset interfaces.
class IAsset {
public:
    virtual ~IAsset() = default;
};

class IResetData : public virtual IAsset {
public:
    // Takes `idData` as the record's number and puts the record back to its initial values (editor tooling).
    virtual void ResetData(int idData) = 0;
};

class IData : public virtual IResetData, public virtual IAsset {
public:
    // The record's storage key, such as "Coins.0".
    virtual std::string GetKey() = 0;
    virtual void SaveData() = 0;
};

class IAwake : public virtual IAsset {
public:
    // Loads the record; called when the data asset is loaded.
    virtual void Awake() = 0;
};

class IBuild : public virtual IAsset {
public:
    virtual void OnBuild() = 0;
};

class IDestroy {
public:
    virtual ~IDestroy() = default;
    virtual void OnDestroy() = 0;
};

class IValidate : public virtual IAsset {
public:
    virtual void Validate() = 0;
};

}  // namespace Engine
