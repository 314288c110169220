#pragma once
// The game's level list, checked as content: every template of it is a level that can be won, so it must hold
// an exit door (a Door among the level's children). A room without one is fine elsewhere (a playground scene),
// never in the list. Used by content validation.
#include <string>
#include <vector>

#include "levels/levels_container.h"

namespace Main::Levels {

// One line per template of `list` that places no Level at its root or has no exit door, naming the template's
// file, the list entry and what was expected. Each template is placed in the current scene and removed again.
std::vector<std::string> CheckLevelList(const LevelsContainer& list, const std::string& listName);

}  // namespace Main::Levels
