/*
 * Holds the level templates and registers the first group as the single ILevelsGroup, through
 * which other code fetches a template by index.
 */
#include "levels/levels_container.h"

#include "framework/di/di_container.h"
#include "levels/level.h"
#include "platform/content/template.h"
#include "platform/content/type_builder.h"
#include "platform/core/errors.h"

namespace Main::Levels {

void LevelsContainer::LevelsGroup::Reflect(platform::TypeBuilder<LevelsGroup>& type) {
    type.Field("_levels", &LevelsGroup::_levels);
}

platform::Prefab<Level> LevelsContainer::LevelsGroup::GetLevelTemplate(int idLevel) const {
    // Checked while still signed: a negative idLevel cast to size_t would become a huge index.
    if (idLevel < 0 || idLevel >= totalLevels()) throw platform::ArgumentOutOfRangeException();
    return _levels[static_cast<std::size_t>(idLevel)];
}

void LevelsContainer::Reflect(platform::TypeBuilder<LevelsContainer>& type) {
    type.Field("m_LevelsGroup", &LevelsContainer::m_LevelsGroup);
}

void LevelsContainer::Inject() {
    if (m_LevelsGroup.empty())
        throw platform::IndexOutOfRangeException("Index was outside the bounds of the array.");
    // The reference points at an element inside m_LevelsGroup, so the vector must not be resized
    // or replaced once this has run.
    Engine::DI::DIContainer::RegisterAsSingle<ILevelsGroup>(platform::Ref<ILevelsGroup>(&m_LevelsGroup.front()));
}

// Searches from index 0 up, so if two templates share a name the earlier one is found.
int FindLevelTemplate(const ILevelsGroup& group, const std::string& templateName) {
    for (int index = 0; index < group.totalLevels(); ++index)
        if (group.GetLevelTemplate(index).Name() == templateName) return index;
    return -1;
}

}  // namespace Main::Levels
