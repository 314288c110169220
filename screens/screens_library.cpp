/*
 * Enters the screens' types in the platform's registration, each under the string that content
 * gives as its "type". The string is independent of the C++ name: a class can be renamed without
 * touching content, while a changed string no longer matches the content written with it. A new
 * screen type needs its header included above and a line in the function below.
 */
#include "screens/screens_library.h"

#include "platform/content/registration.h"
#include "screens/audio_switch_binding.h"
#include "screens/button_press_scale.h"
#include "screens/icon_image.h"
#include "screens/level_info_ui.h"
#include "screens/levels_progress.h"
#include "screens/main_canvas_manager.h"
#include "screens/panel.h"
#include "screens/panel_appear.h"
#include "screens/panel_lose.h"
#include "screens/panel_menu.h"
#include "screens/panel_play.h"
#include "screens/panel_win.h"
#include "screens/preview/screens_preview.h"
#include "screens/rounded_image.h"
#include "screens/senser_info.h"
#include "screens/settings_view.h"
#include "screens/show_panel_at_start.h"
#include "screens/store/store_screens_registration.h"
#include "screens/styled_text.h"
#include "screens/text_shadow.h"

namespace gripling {

void RegisterScreensLibrary(platform::Registration& registration) {
    // Panels (the base first: the kinds take over its operations).
    registration.Type<Main::UI::Panel>("Panel");
    // This kind and the next three call Base<Panel>() in their Reflect(), so they have to stay
    // below Panel's line; a further kind of panel belongs here too.
    registration.Type<Main::UI::PanelMenu>("PanelMenu");
    registration.Type<Main::UI::PanelPlay>("PanelPlay");
    registration.Type<Main::UI::PanelWin>("PanelWin");
    registration.Type<Main::UI::PanelLose>("PanelLose");
    registration.Type<Main::UI::MainCanvasManager>("MainCanvasManager");
    registration.Type<Main::UI::ShowPanelAtStart>("ShowPanelAtStart");
    // The level strip.
    registration.Type<Main::UI::LevelsProgress>("LevelsProgress");
    registration.Type<Main::UI::LevelInfoUI>("LevelInfoUI");
    // Switches and the settings view.
    registration.Type<Engine::Senser::SenserInfo::Data>("Engine.Senser.SenserInfo+Data");
    // Its `_data` field is of the record type registered just above, and SaveData() hands that
    // record to the save store on its own.
    registration.Type<Engine::Senser::SenserInfo>("SenserInfo");
    registration.Type<Main::UI::SettingsView>("SettingsView");
    registration.Type<Main::UI::AudioSwitchBinding>("AudioSwitchBinding");
    // Looks.
    registration.Type<Main::UI::RoundedImage>("RoundedImage");
    registration.Type<Main::UI::IconImage>("IconImage");
    registration.Type<Main::UI::StyledText>("StyledText");
    registration.Type<Main::UI::TextShadow>("TextShadow");
    registration.Type<Main::UI::PanelAppear>("PanelAppear");
    registration.Type<Main::UI::ButtonPressScale>("ButtonPressScale");
    // A stand-in game flow for looking at the overlay on its own.
    registration.Type<Main::UI::ScreensPreview>("ScreensPreview");
    // The store's screens go into the same registration, so callers need just this one function.
    RegisterStoreScreens(registration);
}

}  // namespace gripling
