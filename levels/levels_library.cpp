/*
 * Links the components, data assets and nested records of the level code to the text names that
 * the content system knows them by. A single call registers them all with the given registration.
 */
#include "levels/levels_library.h"

#include "levels/game_manager.h"
#include "levels/game_settings.h"
#include "levels/level.h"
#include "levels/level_info_so.h"
#include "levels/level_outcome_sounds.h"
#include "levels/levels_container.h"
#include "levels/levels_data.h"
#include "levels/levels_manager.h"
#include "levels/loading_view.h"
#include "levels/playground_outcome.h"
#include "levels/spawn_point.h"
#include "platform/content/registration.h"

namespace gripling {

void RegisterLevelsLibrary(platform::Registration& registration) {
    // The text is what content writes as "type", so changing it means changing the content that
    // uses it, while the C++ class can be renamed or moved to another namespace freely.
    registration.Type<GameManager>("GameManager");
    registration.Type<GameSettings>("GameSettings");
    registration.Type<loading::LoadingView>("LoadingView");
    // Data and LevelsGroup are nested in their assets, so their names carry the owner's path:
    // "Data" alone would not tell whose record it is.
    registration.Type<Main::Levels::LevelsData::Data>("Main.Levels.LevelsData.Data");
    registration.Type<Main::Levels::LevelsData>("LevelsData");
    registration.Type<Main::Levels::LevelsContainer::LevelsGroup>("Main.Levels.LevelsContainer.LevelsGroup");
    registration.Type<Main::Levels::LevelsContainer>("LevelsContainer");
    registration.Type<Main::Levels::LevelsManager>("LevelsManager");
    registration.Type<Main::Levels::Level>("Level");
    registration.Type<Main::Levels::LevelInfoSO>("LevelInfoSO");
    registration.Type<Main::Levels::SpawnPoint>("SpawnPoint");
    registration.Type<Main::Levels::PlaygroundOutcome>("PlaygroundOutcome");
    registration.Type<Main::Levels::LevelOutcomeSounds>("LevelOutcomeSounds");
}

}  // namespace gripling
