#pragma once
// How a run begins, the same on the desktop and on the browser's page: which scene opens first, what a replay
// brings of the run it recorded, and the order in which replaying, recording and the scene's load start.
#include <filesystem>
#include <optional>
#include <string>

namespace platform {
class AssetDatabase;
class Engine;
struct EngineOptions;
struct PointerRecording;
}  // namespace platform

namespace gripling {

// The first scene to open when none is named: the game's loading scene, else a playable stand-in.
std::string DefaultScene(platform::AssetDatabase& assets);

// The scene a run opens: a replay's own, else the one named, else the default ("" when the content has none).
std::string FirstScene(const std::string& named, const platform::PointerRecording* replay);

// A replay brings the seed and level of the run it recorded, and its screen size where it kept one.
void TakeReplayStart(const platform::PointerRecording& replay, platform::EngineOptions& options);

// Why a run could not begin: the line to print and the exit code.
struct StartFailure {
    std::string line;
    int exitCode = 1;
};

// Opens the run's first scene. Replaying and recording start before the scene loads: what the game notes of
// how its run began (the level, the progress) is noted, and read back, while the scene wakes. No frame runs in
// between; a run that ends before its first frame leaves no recording.
std::optional<StartFailure> OpenFirstScene(platform::Engine& engine, const std::string& scene,
                                           const platform::PointerRecording* replay,
                                           const std::filesystem::path& record = {});

// A run played to its outcome ends a second after the outcome is reached; a replay is given ten seconds past its
// last recorded frame to reach it.
constexpr int kFramesPastRecordingForOutcome = 600;
class OutcomeWatch {
public:
    // After each frame (counted from 1): whether the run has gone a second past its outcome.
    bool Over(int run, platform::Engine& engine);

private:
    static constexpr int kFramesAfterOutcome = 60;
    std::optional<int> m_OutcomeRun;
};

}  // namespace gripling
