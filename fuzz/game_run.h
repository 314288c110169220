#pragma once
// GameRun: the game played on the shipped content with one of its files (or one save file) replaced by the input,
// for the targets of what the game flow reads: the level list, the progress, a level, the store and its record,
// the start of a replayed run. The content folder is the run's own: a link to every shipped file, and the
// replaced file written anew for each input. Each input gets a fresh engine and an empty data folder, plays a
// few frames of a scene with taps where a player would tap, and ends with the engine.
//
// Broken content must fail with one good error line (a thrown content error, or errors logged while the frames
// run); anything else that escapes, or a crash, is a fault.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/log.h"
#include "platform/scene/engine.h"

namespace gripling::fuzz {

struct GamePlay {
    std::string scene = "Main";
    int frames = 4;
    std::uint64_t seed = 1;
    std::optional<int> testingLevel;
    bool taps = true;  // a scripted pointer tapping every few frames (off where a replay moves the pointer)
    // Called after the engine is made and before the scene loads (to write a save file, start a replay).
    std::function<void(platform::Engine&)> beforeScene;
    // Called after the frames, while the engine still runs (to check what the run left).
    std::function<void(platform::Engine&)> afterFrames;
};

class GameRun {
public:
    // `replaced`: the content file the input takes the place of, relative to the content folder ("" for none).
    explicit GameRun(std::filesystem::path replaced);

    // Writes the input over the replaced file (when there is one) and plays.
    void Play(const std::string& input, const GamePlay& play);

    const std::filesystem::path& DataDirectory() const { return m_Data; }

private:
    std::filesystem::path m_Root;  // the run's scratch folder: content/ and data/
    std::filesystem::path m_Content;
    std::filesystem::path m_Data;
    std::filesystem::path m_Replaced;
    platform::log::Capture m_Log;
};

// Runs `call`; a content error or one of the engine's own refusals must be one good line, and nothing else may
// escape. True when it ran through.
bool RunsOrRefuses(const char* what, const std::function<void()>& call);

}  // namespace gripling::fuzz
