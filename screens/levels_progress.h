#pragma once
// LevelsProgress: the level-progress strip. Initialize() shows the group of `_levelsLenght` levels that holds the
// player's level: one mark per level, made from `_levelsImagesTemplate` under `_contents`, numbered; marks of
// passed levels show their previousObject, the current level's mark its currentObject; `_progressImage` is filled
// up to the current level's place plus a tenth. It is built once: later calls do nothing.
//
// With 5 marks: level 1 shows marks 1 to 5, the first current, fill 0.1; level 5 marks 1 to 5, four passed,
// fill 0.9; level 6 marks 6 to 10, fill 0.1.
//
// Content: {"type": "LevelsProgress", "_levelsImagesTemplate": {"template": "LevelMark"},
//           "_contents": {"id": "marks"}, "_progressImage": {"id": "fill"}, "_levelsLenght": 5}
#include <vector>

#include "levels/i_levels_data.h"
#include "platform/content/bounded_field.h"
#include "platform/content/prefab.h"
#include "platform/content/reflect.h"
#include "platform/scene/component.h"
#include "platform/ui/image.h"

namespace Main::UI {

class LevelInfoUI;

class LevelsProgress : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<LevelsProgress>& type);

    void Initialize(const platform::Ref<Levels::ILevelsData>& levelsData);

    bool isInited() const { return m_IsInited; }
    int levelsLenght() const { return _levelsLenght; }
    // The marks made, in strip order.
    const std::vector<platform::Ref<LevelInfoUI>>& marks() const { return m_Marks; }

private:
    platform::Prefab<LevelInfoUI> _levelsImagesTemplate;
    platform::Ref<platform::Transform> _contents;
    platform::Ref<platform::Image> _progressImage;
    // Marks per strip: a strip of none could place no level.
    platform::BoundedInt<1, 100> _levelsLenght = 5;
    bool m_IsInited = false;
    std::vector<platform::Ref<LevelInfoUI>> m_Marks;
};

}  // namespace Main::UI
