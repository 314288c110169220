#pragma once
// LevelsContainer: the catalogue of level templates, a data asset. Only its first group is used: Inject registers
// it as the single ILevelsGroup (an empty catalogue is an index-out-of-range error).
//
// Content (content/data/levels/LevelsContainer.json):
//   {"type": "LevelsContainer", "m_LevelsGroup": [{"_levels": [{"template": "Level01"}, {"template": "Level02"}]}]}
#include <vector>

#include "framework/di/i_dependency.h"
#include "levels/i_levels_group.h"
#include "platform/content/data_asset.h"
#include "platform/content/reflect.h"

namespace Main::Levels {

class LevelsContainer final : public platform::DataAsset, public Engine::DI::IDependency {
public:
    // One list of level templates, in play order (index 0 is the first level).
    struct LevelsGroup final : public ILevelsGroup {
        std::vector<platform::Prefab<Level>> _levels;

        static void Reflect(platform::TypeBuilder<LevelsGroup>& type);
        int totalLevels() const override { return static_cast<int>(_levels.size()); }
        // An index outside the list is an argument-out-of-range error.
        platform::Prefab<Level> GetLevelTemplate(int idLevel) const override;
    };

    static void Reflect(platform::TypeBuilder<LevelsContainer>& type);
    void Inject() override;

    const std::vector<LevelsGroup>& levelsGroups() const { return m_LevelsGroup; }

private:
    std::vector<LevelsGroup> m_LevelsGroup;
};

// The index of the template named `templateName` in `group`, or -1.
int FindLevelTemplate(const ILevelsGroup& group, const std::string& templateName);

}  // namespace Main::Levels
