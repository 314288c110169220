/*
 * Tries out a level list by placing each template in the current scene, looking at what it holds
 * and removing it again. The door is read through Level::door(), which the level fills in when it
 * wakes, so the check relies on the level's own search instead of repeating it. Problems are
 * gathered as text, so one bad template does not hide the next.
 */
#include "levels/level_list_check.h"

#include "levels/level.h"
#include "platform/content/instantiate.h"
#include "platform/content/template.h"
#include "platform/core/message_text.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"

namespace Main::Levels {

std::vector<std::string> CheckLevelList(const LevelsContainer& list, const std::string& listName) {
    std::vector<std::string> problems;
    const auto& groups = list.levelsGroups();
    // Every group is checked, although LevelsContainer::Inject registers just the first one for
    // play.
    for (std::size_t group = 0; group < groups.size(); ++group) {
        const auto& levels = groups[group]._levels;
        for (std::size_t index = 0; index < levels.size(); ++index) {
            const auto& entry = levels[index];
            const std::string where = platform::Quoted(listName) + " (m_LevelsGroup[" + std::to_string(group) +
                                      "]._levels[" + std::to_string(index) + "])";
            if (!entry) continue;  // an empty entry is reported when the list is played
            platform::GameObject& placed = platform::Instantiate(*entry.Source());
            const auto level = placed.GetComponent<Level>();
            // The missing Level must be ruled out first, because the door is read through it.
            if (level.IsGone())
                problems.push_back(entry.Source()->File() + ": a template of the level list " + where +
                                   " has no Level at its root");
            else if (level->door().IsGone())
                problems.push_back(entry.Source()->File() + ": the level of the list " + where +
                                   " has no exit door: a level needs a Door among its children to be won");
            // Removed before the next template is placed, so the levels never pile up in the
            // scene.
            platform::Engine::Current().DestroyImmediate(placed);
        }
    }
    return problems;
}

}  // namespace Main::Levels
