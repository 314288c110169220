#pragma once
// LevelsData: the player's level progress, a data asset (one per game). It loads its record when the engine
// loads it, advances it after every win and saves it at once. After the last level of the list has been won,
// every next level is drawn at random from `startRandomLevel` on, never the level just won.
//
// Content: {"type": "LevelsData", "_idData": 0, "_data": {"idLevel": 0, "playerLevel": 1, "randomLevels": false},
//           "m_IsTestingMode": false, "m_IndexTestLevel": 0, "startRandomLevel": 2}
// The record's key is "LevelsData." followed by `_idData`. A run started with `--level N` plays in testing mode
// with the test index N - 1; a replayed run starts from the progress and the level its recording names.
#include <string>

#include "framework/data/data_interfaces.h"
#include "framework/di/i_dependency.h"
#include "levels/i_levels_data.h"
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace Main::Levels {

class LevelsData final : public platform::DataAsset,
                         public virtual Engine::IData,
                         public virtual Engine::IResetData,
                         public virtual Engine::IAsset,
                         public virtual Engine::IAwake,
                         public ILevelsData,
                         public Engine::DI::IDependency {
public:
    // The stored progress record.
    struct Data {
        int idLevel = 0;
        int playerLevel = 1;
        bool randomLevels = false;

        static void Reflect(platform::TypeBuilder<Data>& type);
        void Reset() { *this = Data{}; }
        friend bool operator==(const Data&, const Data&) = default;
    };

    static void Reflect(platform::TypeBuilder<LevelsData>& type);

    // ---- ILevelsData ----
    int playerLevel() const override { return _data.playerLevel; }
    int idLevel() const override { return GetIDLevel(); }
    bool isTestingMode() const override { return m_IsTestingMode; }
    int indexTestLevel() const override { return m_IndexTestLevel; }
    void LevelFailed() override {}
    void LevelCompleted() override;

    // ---- IDependency, IAwake, IData, IResetData ----
    void Inject() override;
    void Awake() override;
    std::string GetKey() override;
    void SaveData() override;
    void ResetData(int idData) override;

    const Data& data() const { return _data; }
    // Plays the level at `index` of the list instead of the stored one (a replay names its level by template,
    // so it stays valid when the list is reordered): the test index in testing mode, else the progress's.
    void UseLevelIndex(int index);
    // The next level after `lastIdLevel` once the list has been played through: uniform within one of the
    // allowed ranges, each range chosen with equal chance; never `lastIdLevel` itself while
    // startRandomLevel <= totalLevels - 2.
    int GetRandomLevelID(int lastIdLevel, int totalLevels) const;

private:
    int GetIDLevel() const { return m_IsTestingMode ? m_IndexTestLevel : _data.idLevel; }
    void Initialize();
    // A run with a chosen level (--level) or a replay (its recorded start) overrides the stored choice.
    void ApplyRunStart();

    int _idData = 0;
    Data _data;
    bool m_IsTestingMode = false;
    int m_IndexTestLevel = 0;
    int startRandomLevel = 0;
};

// The random draw behind LevelsData::GetRandomLevelID, for a given first random level.
int DrawRandomLevel(int startRandomLevel, int lastIdLevel, int totalLevels);

}  // namespace Main::Levels
