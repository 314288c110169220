/*
 * Keeps one on/off value in step with its saved record and its listeners. Awake() loads the value;
 * SwitchEnable() and SetEnable() then change it, save it and announce it in that order, so a
 * listener runs after the save call.
 */
#include "screens/senser_info.h"

#include "framework/data/object_saver.h"
#include "framework/di/di_container.h"
#include "platform/content/type_builder.h"
#include "platform/save/save_store.h"

namespace Engine::Senser {

void SenserInfo::Data::Reflect(platform::TypeBuilder<Data>& type) { type.Field("isEnable", &Data::isEnable); }

void SenserInfo::Reflect(platform::TypeBuilder<SenserInfo>& type) {
    type.Field("_idData", &SenserInfo::_idData).Field("_data", &SenserInfo::_data);
}

void SenserInfo::Inject() { DI::DIContainer::Register<ISenser>(platform::Ref<ISenser>(this)); }

void SenserInfo::Awake() {
    const std::string key = GetKey();
    // The current `_data` goes in as the fallback, so it must still hold the authored value here.
    _data = platform::SaveStore::Current().Load(key, ::Data::ObjectSaver::GetSavingPathFile<Data>(key), _data);
}

std::string SenserInfo::GetKey() { return "Senser." + std::to_string(_idData); }

void SenserInfo::SaveData() {
    const std::string key = GetKey();
    platform::SaveStore::Current().Save(key, _data, ::Data::ObjectSaver::GetSavingPathFile<Data>(key));
}

void SenserInfo::ResetData(int idData) {
    // Changes the key as well: from 0 to 2, the next SaveData() writes "Senser.2". Listeners are
    // not told.
    _idData = idData;
    _data.Reset();
}

void SenserInfo::SwitchEnable() {
    _data.isEnable = !_data.isEnable;
    SaveData();
    Announce();
}

void SenserInfo::SetEnable(bool enable) {
    // Setting the value it already has neither saves nor announces.
    if (enable == _data.isEnable) return;
    _data.isEnable = enable;
    SaveData();
    Announce();
}

void SenserInfo::Announce() {
    if (m_OnSwitch.HasListeners()) m_OnSwitch.Invoke(_data.isEnable);
}

}  // namespace Engine::Senser
