#pragma once
// PanelLose: the panel shown when a level is lost. ReloadScene() (its button) plays the same level again.
#include "platform/content/reflect.h"
#include "screens/panel.h"

namespace Main::UI {

class PanelLose : public Panel {
public:
    static void Reflect(platform::TypeBuilder<PanelLose>& type);

    void ReloadScene();
};

}  // namespace Main::UI
