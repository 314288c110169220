/*
 * Turns the win panel's button into a plain scene reload; the level number is not touched here.
 */
#include "screens/panel_win.h"

#include "levels/game_scenes.h"
#include "platform/content/type_builder.h"

namespace Main::UI {

void PanelWin::Reflect(platform::TypeBuilder<PanelWin>& type) {
    type.Base<Panel>().Operation("NextLevel", &PanelWin::NextLevel);
}

void PanelWin::NextLevel() { GameScenes::ReloadScene(false); }

}  // namespace Main::UI
