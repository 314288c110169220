#pragma once
// PanelPlay: the panel shown while a level is played. Before its first frame it writes the level number of the
// container's levels data on its label, two digits at least ("LEVEL 07", "LEVEL 12"). ReloadScene() (a button)
// restarts the level.
//
// Content: {"type": "PanelPlay", "_textLevel": {"id": "levelLabel"}}
#include <string>

#include "platform/content/reflect.h"
#include "platform/ui/text.h"
#include "screens/panel.h"

namespace Main::UI {

class PanelPlay : public Panel {
public:
    static void Reflect(platform::TypeBuilder<PanelPlay>& type);

    void Start() override;
    void ReloadScene();

    // "LEVEL " and the number, with a leading 0 below 10.
    static std::string LevelText(int playerLevel);

private:
    platform::Ref<platform::Text> _textLevel;
};

}  // namespace Main::UI
