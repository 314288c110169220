#pragma once
// StartGameTutorial: the first level's sequence of steps. When it wakes it reads whether the tutorial has been
// seen (one boolean under "LevelPassed", shared by every tutorial); if so it switches itself and its marker off
// at once. Otherwise the marker glides to the first point, and every touch sends it to the next; after the last
// point both switch off.
//
// The tutorial counts as seen the moment it is switched off for any reason (finished, its scene unloaded or
// reloaded, the run ended): it stores true then. That includes being switched off while it wakes (no points,
// or already seen), before the engine ever enabled it.
//
// Content: {"type": "StartGameTutorial", "_object": {"id": "marker"},
//           "_points": [{"id": "step1"}, {"id": "step2"}, {"id": "step3"}]}
#include <cstdint>
#include <filesystem>
#include <vector>

#include "character/action_event.h"
#include "level_objects/tutorial/tutorial_step_object.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"

namespace Main::Control::Tutorial {

class StartGameTutorial : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<StartGameTutorial>& type);

    // The key of the seen flag, and its save file.
    static constexpr const char* kPassedKey = "LevelPassed";
    static std::filesystem::path SavedFile();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int Index() const { return _index; }
    bool IsPassed() const { return _isPassed; }

private:
    void Initialize();
    void ChangePosition();
    void OnPasseded();
    void Disable();
    // Switched off: leaves the marker's event, sets `_isPassed` and stores it.
    void Seen();
    void SaveData();

    platform::Ref<TutorialStepObject> _object;
    std::vector<platform::Ref<platform::Transform>> _points;
    std::int32_t _index = 0;
    bool _isPassed = false;

    EventToken m_PassededToken = 0;
    // Between OnEnable and OnDisable: a switch-off then reaches OnDisable, which stores the flag.
    bool m_Enabled = false;
};

}  // namespace Main::Control::Tutorial
