#pragma once
// LevelInfoUI: one mark of the level-progress strip: its number, the object shown on the mark of a level already
// passed and the one shown on the mark of the current level (either may be left empty).
//
// Content: {"type": "LevelInfoUI", "levelText": {"id": "number"}, "previousObject": {"id": "passed"},
//           "currentObject": {"id": "current"}}
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/text.h"

namespace Main::UI {

class LevelInfoUI : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<LevelInfoUI>& type);

    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::GameObject> previousObject;
    platform::Ref<platform::GameObject> currentObject;
};

}  // namespace Main::UI
