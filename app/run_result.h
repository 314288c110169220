#pragma once
// The run's result line: `result: {...}`, one JSON object printed when a run ends, with the scene, the level
// played (number and index), its outcome ("won", "lost" or "playing"), the frame of the win or loss, the coin
// balance and a digest of every body's final position (the same bits give the same digest).
#include <string>

namespace platform {
class Engine;
}

namespace gripling {

std::string ResultLine(platform::Engine& engine);
// Whether the level played has been won or lost.
bool OutcomeReached(platform::Engine& engine);

}  // namespace gripling
