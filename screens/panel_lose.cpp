/*
 * Gives the lose panel's button one operation, which reloads the active scene through GameScenes
 * and keeps no state.
 */
#include "screens/panel_lose.h"

#include "levels/game_scenes.h"
#include "platform/content/type_builder.h"

namespace Main::UI {

void PanelLose::Reflect(platform::TypeBuilder<PanelLose>& type) {
    type.Base<Panel>().Operation("ReloadScene", &PanelLose::ReloadScene);
}

void PanelLose::ReloadScene() { GameScenes::ReloadScene(false); }

}  // namespace Main::UI
