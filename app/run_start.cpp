/*
 * Settles how a run starts and when it is over. FirstScene and TakeReplayStart turn a command line
 * or a replay into a scene name and engine options, OpenFirstScene then starts replaying,
 * recording and the load, and OutcomeWatch is asked after each frame whether to stop.
 */
#include "app/run_start.h"

#include <exception>

#include "app/run_result.h"
#include "platform/content/asset_database.h"
#include "platform/core/message_text.h"
#include "platform/input/replay.h"
#include "platform/scene/engine.h"

namespace gripling {

// The candidates are tried in order, so content with only "Main" and "Hello" opens "Main". With
// none of them the first listed scene is taken, and without scenes the result is empty, which
// OpenFirstScene turns into a failure.
std::string DefaultScene(platform::AssetDatabase& assets) {
    for (const char* candidate : {"Loading", "Main", "Sandbox", "Showcase", "Hello"})
        if (assets.HasScene(candidate)) return candidate;
    const auto names = assets.SceneNames();
    return names.empty() ? std::string() : names.front();
}

// A replay wins even over a scene named on the command line, since its input belongs to the scene
// it was recorded in.
std::string FirstScene(const std::string& named, const platform::PointerRecording* replay) {
    if (replay) return replay->scene;
    return named.empty() ? DefaultScene(platform::AssetDatabase::Current()) : named;
}

void TakeReplayStart(const platform::PointerRecording& replay, platform::EngineOptions& options) {
    options.seed = replay.seed;
    options.testingLevel = replay.level;
    // Both sizes are needed; with only one recorded the window keeps the size already in the
    // options.
    if (replay.width && replay.height) {
        options.windowWidth = *replay.width;
        options.windowHeight = *replay.height;
    }
}

std::optional<StartFailure> OpenFirstScene(platform::Engine& engine, const std::string& scene,
                                           const platform::PointerRecording* replay,
                                           const std::filesystem::path& record) {
    if (scene.empty()) return StartFailure{"gripling: the content folder has no scene to open", 1};
    if (replay) platform::StartReplay(*replay);
    if (!record.empty()) {
        try {
            // Seed and level are read from the engine's options, so a replay's values must have
            // gone through TakeReplayStart for a new recording to carry them. A failure here exits
            // with 2, while a missing scene or a failed load exits with 1.
            platform::StartRecording(record, engine.Options().seed, scene, engine.Options().testingLevel);
        } catch (const std::exception& bad) {
            return StartFailure{std::string("gripling: ") + bad.what(), 2};
        }
    }
    try {
        engine.LoadSceneNow(scene);
    } catch (const std::exception& loadError) {
        return StartFailure{"error: " + platform::OneLine(loadError.what()), 1};
    }
    return std::nullopt;
}

// The frame of the outcome is latched once: first seen at frame 100, it gives true from frame 160
// on, whatever the outcome reads later.
bool OutcomeWatch::Over(int run, platform::Engine& engine) {
    if (!m_OutcomeRun && OutcomeReached(engine)) m_OutcomeRun = run;
    return m_OutcomeRun && run - *m_OutcomeRun >= kFramesAfterOutcome;
}

}  // namespace gripling
