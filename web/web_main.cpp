// The game in the browser. The page's query is the command line (web/page_query.h): a headless query runs
// the very same run as the desktop's `gripling --headless ...` and prints the same lines; otherwise the game
// plays on the page's canvas, one frame per animation callback, with its saves in the browser's storage.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/command_line.h"
#include "app/game_libraries.h"
#include "app/run.h"
#include "app/run_result.h"
#include "app/run_start.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/device/web_frame_loop.h"
#include "platform/input/replay.h"
#include "platform/render/render_device.h"
#include "platform/runtime/engine_startup.h"
#include "platform/scene/engine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "web/browser_storage.h"
#include "web/page_query.h"

namespace {

constexpr const char* kContentFolder = "/content";

EM_JS(char*, PageQueryText, (), {
    var query = (typeof location !== 'undefined' && location.search) ? location.search : "";
    var size = lengthBytesUTF8(query) + 1;
    var text = _malloc(size);
    stringToUTF8(query, text, size);
    return text;
});

// The page's shell shows these (web/shell.html): the game is up, or it cannot run here and why.
EM_JS(void, PageReady, (), { if (Module.griplingReady) Module.griplingReady(); });
EM_JS(void, PageFailed, (const char* reason, int noWebGl), {
    if (Module.griplingFailed) Module.griplingFailed(UTF8ToString(reason), !!noWebGl);
});
EM_JS(void, PageFinished, (int exitCode), { if (Module.griplingFinished) Module.griplingFinished(exitCode); });
// The page's load figure: milliseconds from the page's navigation to the end of the game's first frame.
EM_JS(void, PageFirstFrame, (), { window.griplingFirstFrameMs = performance.now(); });

// Frame costs of the windowed run, for the page's figures (Module.ccall('gripling_web_frame_stats')).
class FrameCosts {
public:
    void Add(double milliseconds) {
        if (m_Samples.size() < kKept) m_Samples.push_back(milliseconds);
        else m_Samples[m_Next++ % kKept] = milliseconds;
        ++m_Count;
    }
    std::string Summary() const {
        if (m_Samples.empty()) return "{\"frames\": 0}";
        std::vector<double> sorted = m_Samples;
        std::sort(sorted.begin(), sorted.end());
        double sum = 0;
        for (double value : sorted) sum += value;
        const auto count = static_cast<double>(sorted.size());
        const auto at = [&](double fraction) {
            return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * count))];
        };
        return fmt::format(
            "{{\"frames\": {}, \"meanMs\": {:.3f}, \"medianMs\": {:.3f}, \"p95Ms\": {:.3f}, \"maxMs\": {:.3f}}}",
            m_Count, sum / count, at(0.5), at(0.95), sorted.back());
    }

private:
    static constexpr std::size_t kKept = 3600;  // the last minute, a whole level's replay
    std::vector<double> m_Samples;
    std::size_t m_Next = 0;
    long long m_Count = 0;
};

std::unique_ptr<platform::Engine> s_Engine;
FrameCosts s_FrameCosts;
std::string s_ReplayFrameCosts;  // the frame costs of a replay on the canvas, taken when it has played out
std::string s_Answer;  // the text the last exported query returned (valid until the next call)

int RunHeadless(const gripling::CommandLine& line) {
    int exitCode = 1;
    try {
        exitCode = gripling::Run(line);
    } catch (const std::exception& error) {
        std::cerr << "gripling: " << error.what() << '\n';
    }
    std::cout.flush();
    PageFinished(exitCode);
    return exitCode;
}

int PlayOnCanvas(const gripling::CommandLine& line) {
    platform::EngineOptions options;
    options.contentDirectory = line.contentDirectory;
    options.dataDirectory = line.dataDirectory;
    options.headless = false;
    // A new draw (skins, random levels) each visit, as a desktop window gets.
    options.seed = line.seed.value_or(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    if (line.level) options.testingLevel = *line.level - 1;  // the list counts from 0, players from 1
    options.clock = platform::CreatePageClock();
    // A replay on the canvas is the recorded run, drawn: its seed, level and start, and every animation
    // callback one recorded frame of exactly 1/60 s. When it has played out, the result line is printed and
    // the game goes on from there.
    std::optional<platform::PointerRecording> replay;
    if (!line.replay.empty()) {
        try {
            replay = platform::LoadReplay(line.replay);
        } catch (const std::exception& bad) {
            std::cerr << "gripling: " << bad.what() << '\n';
            PageFailed(bad.what(), 0);
            return 2;
        }
        gripling::TakeReplayStart(*replay, options);
        options.clock.reset();
    }
    gripling::PersistSavesToBrowserStorage();
    try {
        s_Engine = platform::StartEngine(std::move(options), gripling::GameLibraries());
    } catch (const platform::NotSupportedException& missing) {
        std::cerr << "gripling: " << missing.what() << '\n';
        PageFailed(missing.what(), 1);
        return 1;
    } catch (const std::exception& startError) {
        std::cerr << "gripling: " << startError.what() << '\n';
        PageFailed(startError.what(), 0);
        return 1;
    }
    // The run begins as the desktop's does (a replay's start applied while its scene loads), so a replay on the
    // canvas is the recorded run.
    const std::string scene = gripling::FirstScene(line.scene, replay ? &*replay : nullptr);
    if (const auto failure = gripling::OpenFirstScene(*s_Engine, scene, replay ? &*replay : nullptr)) {
        std::cerr << failure->line << '\n';
        PageFailed(failure->line.c_str(), 0);
        return failure->exitCode;
    }
    PageReady();
    // A replay on the canvas plays to its outcome, as `--until-outcome` does on the desktop, then prints its line.
    const int replayFrames = replay ? static_cast<int>(replay->frames) + gripling::kFramesPastRecordingForOutcome : -1;
    platform::RunBrowserFrameLoop(
        [replayFrames, run = 0, toOutcome = gripling::OutcomeWatch(), printed = false]() mutable {
            const double begin = emscripten_get_now();
            const bool goOn = s_Engine->Frame();
            s_FrameCosts.Add(emscripten_get_now() - begin);
            if (++run == 1) PageFirstFrame();
            if (replayFrames > 0 && !printed && (toOutcome.Over(run, *s_Engine) || run == replayFrames)) {
                printed = true;
                s_ReplayFrameCosts = s_FrameCosts.Summary();
                std::cout << gripling::ResultLine(*s_Engine) << std::endl;
            }
            return goOn;
        },
        [](bool hidden) {
            // Hidden: no frames run (the loop skips them), the sound stops, and the saves are carried now.
            if (platform::WindowBackend* window = platform::RenderDevice::Get().Window())
                window->SetAudioPaused(hidden);
            if (hidden) gripling::FlushBrowserStorage();
        });
    return 0;
}

}  // namespace

// ---- What the page (and its tests) can ask the running game ----
extern "C" {

// The world position "x y z" of the first active object with this name in the open scene, or "".
EMSCRIPTEN_KEEPALIVE const char* gripling_web_object_position(const char* name) {
    s_Answer.clear();
    if (!s_Engine || !name) return s_Answer.c_str();
    for (const auto& object : s_Engine->ActiveScene().Objects()) {
        if (object->Name() != name || !object->activeInHierarchy()) continue;
        const platform::Vector3 at = object->transform().position();
        s_Answer = fmt::format("{} {} {}", at.x, at.y, at.z);
        break;
    }
    return s_Answer.c_str();
}

// The run's result line as it stands (the level, its outcome, the coins, the bodies' digest).
EMSCRIPTEN_KEEPALIVE const char* gripling_web_result_line() {
    s_Answer = s_Engine ? gripling::ResultLine(*s_Engine) : std::string();
    return s_Answer.c_str();
}

// The last frames' costs in milliseconds (JSON).
EMSCRIPTEN_KEEPALIVE const char* gripling_web_frame_stats() {
    s_Answer = s_FrameCosts.Summary();
    return s_Answer.c_str();
}

// The costs of every frame of the replay on the canvas (JSON), once it has played out; "" before.
EMSCRIPTEN_KEEPALIVE const char* gripling_web_replay_frame_stats() { return s_ReplayFrameCosts.c_str(); }

}  // extern "C"

int main() {
    char* queryText = PageQueryText();
    const std::string query = queryText;
    std::free(queryText);
    const gripling::PageQuery page = gripling::ArgumentsFromQuery(query, kContentFolder);
    for (const std::string& problem : page.problems) std::cerr << "gripling: " << problem << '\n';

    // A headless run keeps its data in the page's memory (a replay in a scratch folder of its own), so it starts
    // from no saves, as a desktop run with a fresh data folder does; the game itself saves to the browser.
    std::vector<std::string> arguments = {"gripling", "--content", kContentFolder};
    if (!page.headless) arguments.insert(arguments.end(), {"--data-dir", gripling::kBrowserDataFolder});
    arguments.insert(arguments.end(), page.arguments.begin(), page.arguments.end());
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const auto parsed = gripling::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!parsed.commandLine) {
        PageFinished(parsed.exitCode);
        return parsed.exitCode;
    }
    if (parsed.commandLine->headless) return RunHeadless(*parsed.commandLine);
    return PlayOnCanvas(*parsed.commandLine);
}
