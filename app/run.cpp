#include "app/run.h"

#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "app/chosen_level.h"
#include "app/content_validation.h"
#include "app/content_watch.h"
#include "app/frame_trace.h"
#include "app/game_libraries.h"
#include "app/run_result.h"
#include "app/run_start.h"
#include "platform/audio/audio_format.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/wav_file.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "platform/core/message_text.h"
#include "platform/input/replay.h"
#include "platform/runtime/engine_startup.h"
#include "platform/render/screenshot.h"
#include "platform/save/data_folder_lock.h"
#include "platform/save/data_path.h"
#include "platform/scene/engine.h"

namespace gripling {
namespace {

// A replay without --data-dir runs in a folder of its own, so that it never changes the player's saves and
// starts from the same state on every machine; the folder goes when the run ends.
class ScratchDataDirectory {
public:
    ScratchDataDirectory() {
        const auto base = std::filesystem::temp_directory_path();
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        for (int attempt = 0; attempt < 100 && m_Path.empty(); ++attempt) {
            auto candidate = base / fmt::format("gripling-replay-{}-{}", stamp, attempt);
            std::error_code error;
            if (std::filesystem::create_directory(candidate, error)) m_Path = std::move(candidate);
        }
        if (m_Path.empty()) throw std::runtime_error("cannot make a data folder for the replay in " + base.string());
    }
    ~ScratchDataDirectory() {
        std::error_code error;
        std::filesystem::remove_all(m_Path, error);
    }
    ScratchDataDirectory(const ScratchDataDirectory&) = delete;
    ScratchDataDirectory& operator=(const ScratchDataDirectory&) = delete;
    const std::filesystem::path& path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

}  // namespace

int Run(const CommandLine& line) {
    platform::EngineOptions options;
    options.contentDirectory = line.contentDirectory.empty() ? std::filesystem::path(GRIPLING_DEFAULT_CONTENT_DIR)
                                                             : line.contentDirectory;
    std::unique_ptr<ScratchDataDirectory> scratch;
    try {
        if (!line.replay.empty() && line.dataDirectory.empty()) {
            scratch = std::make_unique<ScratchDataDirectory>();
            options.dataDirectory = scratch->path();
        } else {
            options.dataDirectory = platform::ResolveDataDirectory(line.dataDirectory);
        }
    } catch (const std::exception& error) {
        std::cerr << "gripling: " << error.what() << '\n';
        return 2;
    }
    options.headless = line.headless;
    // Headless runs are pure functions of their input; a window gets a new draw (skins, random levels) each run.
    options.seed = line.seed.value_or(
        line.headless ? 1 : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    options.windowWidth = line.width;
    options.windowHeight = line.height;
    if (line.level) options.testingLevel = *line.level - 1;  // the list counts from 0, players from 1
    // A window plays on the real clock, except a run that is recorded or replayed: a recording keeps no frame
    // lengths, so both go at exactly 1/60 s a frame (paced to the screen), and a replay watched in a window is the
    // recorded run frame for frame, as it is headless.
    if (!line.headless && line.replay.empty() && line.record.empty())
        options.clock = std::make_unique<platform::RealClock>();

    // A replay brings the seed, scene, level and screen size of the run it recorded, so it is the same run.
    std::optional<platform::PointerRecording> replay;
    if (!line.replay.empty()) {
        try {
            replay = platform::LoadReplay(line.replay);
        } catch (const std::exception& bad) {
            std::cerr << "gripling: " << bad.what() << '\n';
            return 2;
        }
        TakeReplayStart(*replay, options);
    }

    if (line.validate) return ValidateContent(std::move(options)) == 0 ? 0 : 1;

    // One run per data folder; a folder that cannot be used is reported before anything is saved into it.
    std::optional<platform::DataFolderLock> dataFolderLock;
    try {
        dataFolderLock.emplace(options.dataDirectory);
    } catch (const std::exception& unusable) {
        std::cerr << "gripling: " << unusable.what() << '\n';
        return 1;
    }
    platform::log::OpenFile((options.dataDirectory / "gripling.log").string());
    if (line.headless && !line.bench) platform::log::SetEchoInfo(true);

    std::unique_ptr<platform::Engine> running;
    try {
        running = platform::StartEngine(std::move(options), GameLibraries());
    } catch (const std::exception& startError) {
        std::cerr << "gripling: " << startError.what() << '\n';
        return 1;
    }
    platform::Engine& engine = *running;
    const std::string scene = FirstScene(line.scene, replay ? &*replay : nullptr);
    // Errors logged while the scene loads and its components wake and start make the run a failed one.
    const std::uint64_t errorsBeforeStart = platform::log::ErrorCount();
    if (const auto failure = OpenFirstScene(engine, scene, replay ? &*replay : nullptr, line.record)) {
        std::cerr << failure->line << '\n';
        return failure->exitCode;
    }

    if (!line.audioOut.empty()) {
        platform::AudioSystem* audio = platform::AudioSystem::Find();
        if (!audio || !audio->StartCapture()) {
            std::cerr << "gripling: --audio-out: this run has no mixer to capture\n";
            return 1;
        }
    }
    // Designers see a changed level at once; a run that is not watching never looks at the files.
    std::unique_ptr<platform::ContentHotReload> hotReload;
    if (WatchesContent(line, engine.Options().contentDirectory, GRIPLING_DEFAULT_CONTENT_DIR))
        hotReload = MakeContentHotReload(engine);

    std::unique_ptr<FrameTrace> trace;
    if (!line.trace.empty()) {
        try {
            trace = std::make_unique<FrameTrace>(line.trace);
        } catch (const std::exception& bad) {
            std::cerr << "gripling: " << bad.what() << '\n';
            return 2;
        }
    }

    const int replayFrames =
        replay ? static_cast<int>(replay->frames) + (line.untilOutcome ? kFramesPastRecordingForOutcome : 0) : 0;
    std::optional<OutcomeWatch> toOutcome;
    if (line.untilOutcome) toOutcome.emplace();
    const int frames = line.frames.value_or(replay ? replayFrames : (line.headless ? 600 : 0));
    // A window presents with vsync where the display has it, and the swap then takes up the rest of the frame.
    // Without vsync (a virtual display) a frame shorter than a 60th of a second sleeps the rest here, outside the
    // frame, so a game where nothing moves does not keep a core busy. Headless runs never wait.
    constexpr auto kShortestWindowFrame = std::chrono::microseconds(16667);
    const auto begin = std::chrono::steady_clock::now();
    int run = 0;
    std::uint64_t startErrors = 0;
    std::string startedScene = scene;
    std::optional<std::string> unlistedLevel;
    while (frames == 0 || run < frames) {
        ++run;
        const auto frameStart = std::chrono::steady_clock::now();
        const bool goOn = engine.Frame();
        if (trace) trace->WriteFrame(engine);
        if (!goOn) break;
        // The start is the opening scene's first frame, and the next one when the opening scene (a loading
        // scene) handed over to the game's scene, which then loads, wakes and starts its level.
        if (run == 1 || (run == 2 && engine.ActiveScene().name() != scene)) {
            startErrors = platform::log::ErrorCount() - errorsBeforeStart;
            startedScene = engine.ActiveScene().name();
        }
        // A chosen level the game's list does not hold is a command-line error, told once the list is in.
        if (line.level && run <= 2) {
            unlistedLevel = UnlistedLevel(*line.level);
            if (unlistedLevel) break;
        }
        if (hotReload) hotReload->PollWhenDue();
        if (toOutcome && toOutcome->Over(run, engine)) break;
        if (!line.headless) std::this_thread::sleep_until(frameStart + kShortestWindowFrame);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    int exitCode = 0;
    if (startErrors > 0 && !unlistedLevel) {
        std::cerr << "gripling: " << startErrors << " error(s) while the scene " << platform::Quoted(startedScene)
                  << " started (see above)\n";
        exitCode = 1;
    }
    if (unlistedLevel) {
        std::cerr << "gripling: " << *unlistedLevel << '\n';
        exitCode = 2;
    }
    if (!line.record.empty()) {
        try {
            platform::FinishRecording();
        } catch (const std::exception& bad) {
            std::cerr << "gripling: " << bad.what() << '\n';
            exitCode = 1;
        }
    }
    if (!line.screenshot.empty()) {
        try {
            platform::WriteScreenshot(line.screenshot);
        } catch (const std::exception& bad) {
            std::cerr << "gripling: " << bad.what() << '\n';
            exitCode = 1;
        }
    }
    if (!line.audioOut.empty()) {
        try {
            platform::WriteWav16(line.audioOut, platform::AudioSystem::Find()->Captured(), platform::kAudioSampleRate,
                                 platform::kAudioChannels);
        } catch (const std::exception& bad) {
            std::cerr << "gripling: " << bad.what() << '\n';
            exitCode = 1;
        }
    }
    std::cout << ResultLine(engine) << std::endl;
    if (line.bench)
        std::cout << fmt::format("{} frames of '{}' in {:.3f} s: {:.1f} us per frame\n", run, scene, seconds,
                                 seconds * 1e6 / run);
    return exitCode;
}

}  // namespace gripling
