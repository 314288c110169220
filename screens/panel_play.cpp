/*
 * Writes the level number on the label at Start() and reloads the scene on request; a number that
 * changes after that is not redrawn here.
 */
#include "screens/panel_play.h"

#include "framework/di/di_container.h"
#include "levels/game_scenes.h"
#include "levels/i_levels_data.h"
#include "platform/content/type_builder.h"

namespace Main::UI {

void PanelPlay::Reflect(platform::TypeBuilder<PanelPlay>& type) {
    type.Base<Panel>()
        .Field("_textLevel", &PanelPlay::_textLevel).Operation("ReloadScene", &PanelPlay::ReloadScene);
}

void PanelPlay::Start() {
    const int playerLevel = Engine::DI::DIContainer::GetAsSingle<Levels::ILevelsData>()->playerLevel();
    _textLevel->SetText(LevelText(playerLevel));
}

void PanelPlay::ReloadScene() { GameScenes::ReloadScene(false); }

std::string PanelPlay::LevelText(int playerLevel) {
    // Nothing is cut or padded above 9: 9 gives "LEVEL 09", 10 "LEVEL 10", 100 "LEVEL 100".
    return (playerLevel < 10 ? "LEVEL 0" : "LEVEL ") + std::to_string(playerLevel);
}

}  // namespace Main::UI
