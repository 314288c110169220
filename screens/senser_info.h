#pragma once
// SenserInfo: one saved on/off switch of the settings (the audio switch, the vibration switch), a data asset. It
// loads its record when the engine loads it, saves it after every change and then announces the new value. The
// record's key is "Senser." followed by `_idData`; the editor value of `_data` is the value on a first run (and
// whenever the saved record cannot be read).
//
// Content: {"type": "SenserInfo", "_idData": 0, "_data": {"isEnable": true}}
// It appends itself to the container's ISenser list when an injector asks (Inject).
#include <string>

#include "framework/data/data_interfaces.h"
#include "framework/di/i_dependency.h"
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"
#include "screens/i_senser.h"

namespace Engine::Senser {

class SenserInfo final : public platform::DataAsset,
                         public virtual IData,
                         public virtual IResetData,
                         public virtual IAsset,
                         public virtual IAwake,
                         public ISenser,
                         public DI::IDependency {
public:
    // The saved record. Its registered name, "Engine.Senser.SenserInfo+Data", is part of the save file's name on
    // players' devices (Engine.Senser.SenserInfo+DataSenser.0.json): never change it.
    struct Data {
        bool isEnable = true;

        // Its own reset: on.
        void Reset() { isEnable = true; }

        static void Reflect(platform::TypeBuilder<Data>& type);
    };

    static void Reflect(platform::TypeBuilder<SenserInfo>& type);

    // ---- IDependency: appends itself to the ISenser list ----
    void Inject() override;

    // ---- IAwake (the data asset's wake): loads the record ----
    void Awake() override;

    // ---- IData, IResetData ----
    std::string GetKey() override;
    void SaveData() override;
    // Takes `idData` as the record number and turns the switch on; it does not save.
    void ResetData(int idData) override;

    // ---- ISenser ----
    SwitchEvent& onSwitch() override { return m_OnSwitch; }
    bool isEnable() const override { return _data.isEnable; }
    void SwitchEnable() override;
    void SetEnable(bool enable) override;

    int idData() const { return _idData; }

private:
    void Announce();

    int _idData = 0;
    Data _data;
    SwitchEvent m_OnSwitch;
};

}  // namespace Engine::Senser
