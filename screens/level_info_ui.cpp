/*
 * Connects a mark's three references to their content names; LevelsProgress reads them directly
 * when it fills in the mark.
 */
#include "screens/level_info_ui.h"

#include "platform/content/type_builder.h"

namespace Main::UI {

void LevelInfoUI::Reflect(platform::TypeBuilder<LevelInfoUI>& type) {
    type.Field("levelText", &LevelInfoUI::levelText)
        .Field("previousObject", &LevelInfoUI::previousObject)
        .Field("currentObject", &LevelInfoUI::currentObject);
}

}  // namespace Main::UI
