/*
 * Looks up the running game's level list and turns a number outside it into the text of an error,
 * so an empty result means there is nothing to report.
 */
#include "app/chosen_level.h"

#include <fmt/format.h>

#include "framework/di/di_container.h"
#include "levels/i_levels_group.h"

namespace gripling {

std::optional<std::string> UnlistedLevel(int number) {
    const auto list = Engine::DI::DIContainer::GetAsSingle<Main::Levels::ILevelsGroup>();
    if (list.IsGone()) return std::nullopt;
    const int total = list->totalLevels();
    if (number >= 1 && number <= total) return std::nullopt;
    return fmt::format("--level {}: expected a level of the level list, 1 to {}", number, total);
}

}  // namespace gripling
