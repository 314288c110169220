#pragma once
// The level a run is asked to play (--level N), checked against the running game's level list once the game's
// scene has brought the list in.
#include <optional>
#include <string>

namespace gripling {

// What is wrong with playing level `number` (1 is the first) when the running game has a level list that does
// not hold it; nothing when it does, or when no list has been brought in (a scene without levels).
std::optional<std::string> UnlistedLevel(int number);

}  // namespace gripling
