#pragma once
// PlaygroundOutcome: what a win or a loss does in a scene without a game manager (the sandbox, the showcase
// rooms, tests). A level adds one to its object when it wakes and finds no IMakeFailed or IMakeCompleted in
// the container; it takes whichever of the two slots is empty. The first outcome is recorded for the run's
// result line (so --until-outcome ends there too), the touch input is switched off as the game manager does,
// and one warning line says that nothing else follows; later outcomes are ignored.
//
// Content (a scene may also place one itself): {"type": "PlaygroundOutcome"}
#include "framework/states/level_commands.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Levels {

class PlaygroundOutcome : public platform::Component, public Engine::IMakeFailed, public Engine::IMakeCompleted {
public:
    static void Reflect(platform::TypeBuilder<PlaygroundOutcome>& type);

    void Awake() override { TakeEmptySlots(); }
    // Registers this object under IMakeFailed and IMakeCompleted where nothing (alive) is registered yet.
    void TakeEmptySlots();

    void MakeFailed() override;
    void MakeCompleted() override;

    bool isFinished() const { return m_Finished; }

private:
    void Finish(const char* what);

    bool m_Finished = false;
};

}  // namespace Main::Levels
