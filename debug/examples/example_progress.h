#pragma once
// ExampleProgress: buttons of a sample screen that report level progress to analytics and ask for automatic
// interstitials. The level shown is kept in the stored integer preference "level id" (the platform's
// preferences, apart from the game's save files): read when the component is enabled (0 when absent), and
// advanced and stored by each win.
//
// Content: {"type": "ExampleProgress", "id": "progress"}; buttons call "MakeStart", "MakeWin", "MakeLose".
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

class ExampleProgress : public platform::Component {
public:
    static constexpr const char* kLevelKey = "level id";

    static void Reflect(platform::TypeBuilder<ExampleProgress>& type);

    void OnEnable() override;
    void MakeStart();
    void MakeWin();
    void MakeLose();

    int currentLevel = 0;
};
