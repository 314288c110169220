/*
 * Keeps the player's progress: loads the record on Awake, lets the run's options or a replay
 * override it, and moves it on after a win. The overrides must come after the load, because they
 * write over what was loaded. Readers go through idLevel(), which gives the test index in testing
 * mode and the stored index otherwise.
 */
#include "levels/levels_data.h"

#include "framework/data/object_saver.h"
#include "framework/di/di_container.h"
#include "framework/random/intelligent_random.h"
#include "framework/random/random_field_info.h"
#include "levels/i_levels_group.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/input/replay.h"
#include "platform/save/save_store.h"
#include "platform/scene/engine.h"

namespace Main::Levels {

using Engine::DI::DIContainer;
using Engine::Random::RandomFieldInfo;

void LevelsData::Data::Reflect(platform::TypeBuilder<Data>& type) {
    type.Field("idLevel", &Data::idLevel).Field("playerLevel", &Data::playerLevel).Field("randomLevels", &Data::randomLevels);
}

void LevelsData::Reflect(platform::TypeBuilder<LevelsData>& type) {
    type.Field("_idData", &LevelsData::_idData)
        .Field("_data", &LevelsData::_data)
        .Field("m_IsTestingMode", &LevelsData::m_IsTestingMode)
        .Field("m_IndexTestLevel", &LevelsData::m_IndexTestLevel)
        .Field("startRandomLevel", &LevelsData::startRandomLevel);
}

void LevelsData::Inject() { DIContainer::RegisterAsSingle<ILevelsData>(platform::Ref<ILevelsData>(this)); }

void LevelsData::Awake() { Initialize(); }

void LevelsData::Initialize() {
    const std::string key = GetKey();
    _data = platform::SaveStore::Current().Load(key, ::Data::ObjectSaver::GetSavingPathFile<Data>(key), _data);
    ApplyRunStart();
}

void LevelsData::ApplyRunStart() {
    // Without a current engine there are no run options to read, so the loaded progress stands as
    // it is.
    if (!platform::Engine::HasCurrent()) return;
    if (const auto& level = platform::Engine::Current().Options().testingLevel) {
        m_IsTestingMode = true;
        m_IndexTestLevel = *level;
    }
    if (const auto replayed = platform::ReplayedRunStart("progress")) {
        // A replay starts from the progress its run started from, whatever this machine has saved.
        Data recorded = _data;
        // Reading goes into a copy, so _data stays whole if Read throws halfway.
        platform::LoadContext context("the replay's start.progress");
        platform::FieldCodec<Data>::Read(*replayed, recorded, context);
        _data = recorded;
    }
    // Noted after both overrides, so what is noted is the progress this run really starts from.
    platform::SaveContext context;
    platform::NoteRunStart("progress", platform::FieldCodec<Data>::Write(_data, context));
}

std::string LevelsData::GetKey() { return "LevelsData." + std::to_string(_idData); }

void LevelsData::SaveData() {
    const std::string key = GetKey();
    platform::SaveStore::Current().Save(key, _data, ::Data::ObjectSaver::GetSavingPathFile<Data>(key));
}

// Changes memory only. The new id also changes the key, so the next SaveData writes to another
// record than before.
void LevelsData::ResetData(int idData) {
    _idData = idData;
    _data.Reset();
}

void LevelsData::UseLevelIndex(int index) {
    if (m_IsTestingMode)
        m_IndexTestLevel = index;
    else
        _data.idLevel = index;
}

void LevelsData::LevelCompleted() {
    const int totalLevels = DIContainer::GetAsSingle<ILevelsGroup>()->totalLevels();
    const int last = _data.idLevel;
    int next;
    // With 5 levels, winning index 3 leads to index 4. Winning index 4 takes the other branch,
    // which sets randomLevels, and the flag is saved, so later wins keep drawing until the data is
    // reset.
    if (!_data.randomLevels && last < totalLevels - 1) {
        next = last + 1;
    } else {
        _data.randomLevels = true;
        next = GetRandomLevelID(last, totalLevels);
    }
    // playerLevel goes up by one per win even when idLevel jumps about. Both change before the
    // save, so the record never holds one without the other.
    _data.idLevel = next;
    ++_data.playerLevel;
    SaveData();
}

int LevelsData::GetRandomLevelID(int lastIdLevel, int totalLevels) const {
    return DrawRandomLevel(startRandomLevel, lastIdLevel, totalLevels);
}

// Picks from ranges whose upper end is left out. Two ranges have equal chances whatever their
// size: with start 2, last 3 and 10 levels, index 2 comes up half the time and 4 to 9 share the
// other half.
int DrawRandomLevel(int startRandomLevel, int lastIdLevel, int totalLevels) {
    using Engine::Random::IntelligentRandom;
    // With fewer than two levels there is no other one to pick, so index 0 is returned even if it
    // was just won.
    if (totalLevels < 2) return 0;
    // The level just won is at or before the start: start 2, last 2 and 5 levels give 3 or 4.
    if (startRandomLevel >= lastIdLevel)
        return IntelligentRandom::GetRandomWithField({RandomFieldInfo(startRandomLevel + 1, totalLevels)});
    // The last level was just won, so nothing lies after it: start 2, last 4 and 5 levels give 2
    // or 3.
    if (lastIdLevel >= totalLevels - 1)
        return IntelligentRandom::GetRandomWithField({RandomFieldInfo(startRandomLevel, totalLevels - 1)});
    // The level just won lies between the ends, so it is cut out: start 2, last 3 and 5 levels
    // give 2 or 4.
    return IntelligentRandom::GetRandomWithField(
        {RandomFieldInfo(startRandomLevel, lastIdLevel), RandomFieldInfo(lastIdLevel + 1, totalLevels)});
}

}  // namespace Main::Levels
