/*
 * Chooses the level of the run, brings it into play and tells it which manager it belongs to.
 * OnEnable takes the list and the progress from the container, so both must be registered before
 * it runs. A replay may then change the choice; in testing mode a level already in the scene is
 * preferred, and otherwise the template at the chosen index is placed. Both ways end in
 * DefineCurrentLevel, which sets what level() and isLevelLoaded() return.
 */
#include "levels/levels_manager.h"

#include "framework/di/di_container.h"
#include "levels/level.h"
#include "levels/levels_container.h"
#include "levels/levels_data.h"
#include "levels/run_outcome.h"
#include "platform/content/instantiate.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/input/replay.h"
#include "platform/scene/engine.h"

namespace Main::Levels {

using Engine::DI::DIContainer;

namespace {

// The level number a run reports: in testing mode (--level N) the played level's own number, else the player's
// count of levels reached (which goes on past the list once levels are drawn at random).
int ReportedLevelNumber(const ILevelsData& data, int index) {
    // Test index 4 is reported as level 5. Outside testing, a player who began at 1 and has won 11
    // levels reports 12, whatever index was drawn.
    return data.isTestingMode() ? index + 1 : data.playerLevel();
}

}  // namespace

void LevelsManager::Reflect(platform::TypeBuilder<LevelsManager>& type) {
    type.Field("_levelsContents", &LevelsManager::_levelsContents);
}

void LevelsManager::Inject() { DIContainer::RegisterAsSingle<ILevelsManager>(Self<ILevelsManager>()); }

int LevelsManager::totalLevels() {
    // Fetched on demand, so the total can be asked for before OnEnable has run.
    if (m_LevelContainer.IsGone()) m_LevelContainer = DIContainer::GetAsSingle<ILevelsGroup>();
    if (m_LevelContainer.IsGone()) throw platform::NullReferenceException();
    return m_LevelContainer->totalLevels();
}

platform::Ref<LevelInfoSO> LevelsManager::levelInfo() const {
    // The flag alone is not enough: the level can be gone while the flag is still set.
    return m_IsLevelLoaded && !m_Level.IsGone() ? m_Level->levelInfo() : platform::Ref<LevelInfoSO>();
}

void LevelsManager::OnEnable() {
    m_LevelContainer = DIContainer::GetAsSingle<ILevelsGroup>();
    m_LevelData = DIContainer::GetAsSingle<ILevelsData>();
    // Stops here with a clear error, because InitializeLevel uses both without checking them
    // again.
    if (m_LevelContainer.IsGone() || m_LevelData.IsGone()) throw platform::NullReferenceException();
    InitializeLevel();
}

void LevelsManager::OnDestroy() {
    m_Level.Reset();
    m_IsLevelLoaded = false;
}

void LevelsManager::FollowReplayedLevel() {
    const auto replayed = platform::ReplayedRunStart("level");
    // Without a replay, or when its level is not a text, the choice already made stays.
    if (!replayed || !replayed->is_string()) return;
    const std::string name = replayed->get<std::string>();
    const int index = FindLevelTemplate(*m_LevelContainer, name);
    if (index < 0) {
        platform::log::Warning("the replay's level \"" + name + "\" is not in the level list; playing the progress's");
        return;
    }
    // UseLevelIndex belongs to LevelsData and not to the interface, hence the cast; other progress
    // types keep their own index. It changes the very index that idLevel() returns, so
    // MakeInstantiate follows it.
    if (auto* data = dynamic_cast<LevelsData*>(m_LevelData.Get())) data->UseLevelIndex(index);
}

void LevelsManager::InitializeLevel() {
    // Must come first, because it can change the index that the steps below read.
    FollowReplayedLevel();
    // The stored progress came from outside: a level it names must be one of the list.
    if (auto* data = dynamic_cast<LevelsData*>(m_LevelData.Get())) data->KeepInsideList(m_LevelContainer->totalLevels());
    // A level found in the scene is played as it stands, and no template is placed. Its object's
    // name is recorded with the test index. If none is found, the test index picks a template
    // below.
    if (m_LevelData->isTestingMode()) {
        m_Level = platform::Engine::Current().FindObjectOfType<Level>();
        if (!m_Level.IsGone()) {
            RunOutcome::RecordLevel(ReportedLevelNumber(*m_LevelData, m_LevelData->idLevel()), m_LevelData->idLevel(),
                                    m_Level->gameObject().Name());
            DefineCurrentLevel(m_Level);
            return;
        }
    }
    DefineCurrentLevel(MakeInstantiate());
}

platform::Ref<Level> LevelsManager::MakeInstantiate() {
    const int index = m_LevelData->idLevel();
    const int total = m_LevelContainer->totalLevels();
    // Checked before GetLevelTemplate so that the error can name the level: index 7 in a list of 5
    // is reported as level 8 (index 7). Adding 1LL keeps the sum from overflowing at the largest
    // int.
    if (index < 0 || index >= total)
        throw platform::ArgumentOutOfRangeException(
            std::string(m_LevelData->isTestingMode() ? "the test " : "") + "level " + std::to_string(index + 1LL) +
            " (index " + std::to_string(index) + ") is not in the level list, which holds " + std::to_string(total) +
            " levels");
    const platform::Prefab<Level> chosen = m_LevelContainer->GetLevelTemplate(index);
    if (!chosen) throw platform::NullReferenceException("Level has a null value!...");
    // The start level and the result's level are noted before the template is placed, so they are
    // known even if placing it throws.
    platform::NoteRunStart("level", chosen.Name());
    RunOutcome::RecordLevel(ReportedLevelNumber(*m_LevelData, index), index, chosen.Name());
    return platform::Instantiate(chosen, _levelsContents.Get());
}

void LevelsManager::DefineCurrentLevel(platform::Ref<Level> chosen) {
    if (chosen.IsGone()) throw platform::ArgumentNullException();
    m_Level = chosen;
    m_Level->Initialize(Self<ILevelsManager>());
    // Set last, so isLevelLoaded() turns true only once the level knows its manager.
    m_IsLevelLoaded = true;
}

}  // namespace Main::Levels
