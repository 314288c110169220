#pragma once
// PanelWin: the panel shown when a level is won. NextLevel() (its button) reloads the active scene, which plays
// the next level: winning already advanced the progress.
#include "platform/content/reflect.h"
#include "screens/panel.h"

namespace Main::UI {

class PanelWin : public Panel {
public:
    static void Reflect(platform::TypeBuilder<PanelWin>& type);

    void NextLevel();
};

}  // namespace Main::UI
