/*
 * Plays the game on a content folder made of links, with one file swapped for the input. The
 * constructor builds that folder once; Play then rewrites the swapped file, empties the data
 * folder and runs a new engine for each input. Services and log lines outlive an engine, so Play
 * clears both before and after the run. RunsOrRefuses wraps the engine's start, the scene load and
 * each frame, and decides which exceptions count as proper refusals.
 */
#include "fuzz/game_run.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <typeinfo>

#include "app/game_libraries.h"
#include "economy/store/i_store.h"
#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "levels/i_levels_data.h"
#include "levels/i_levels_group.h"
#include "levels/i_levels_manager.h"
#include "platform/core/errors.h"
#include "platform/input/scripted_pointer.h"
#include "platform/runtime/engine_startup.h"

namespace gripling::fuzz {
namespace fs = std::filesystem;

namespace {

// What the last run left in the service locator: it outlives engines, so each run starts from it empty.
void ForgetServices() {
    using Engine::DI::DIContainer;
    DIContainer::ResetSingleton<::Engine::IMakeStarted>();
    DIContainer::ResetSingleton<::Engine::IMakeCompleted>();
    DIContainer::ResetSingleton<Main::Levels::ILevelsData>();
    DIContainer::ResetSingleton<Main::Levels::ILevelsGroup>();
    DIContainer::ResetSingleton<Main::Levels::ILevelsManager>();
    DIContainer::Clear<::Engine::Store::IStore>();
}

// Taps where a player would: the middle, the corners of the play area, the top where buttons sit.
constexpr platform::Vector2 kTaps[] = {{270, 480}, {120, 250}, {420, 700}, {270, 880}, {430, 200}, {100, 760}};

}  // namespace

// The handlers run from specific to general: the two platform types are refusals whose message is
// checked and give false, while another std::exception stops the run through Broken.
bool RunsOrRefuses(const char* what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const platform::ContentError& error) {
        CheckMessage(error.what());
    } catch (const platform::Exception& error) {
        CheckMessage(error.what());
    } catch (const std::exception& error) {
        Broken(std::string(what) + " let a " + typeid(error).name() + " escape: " + error.what());
    }
    return false;
}

GameRun::GameRun(fs::path replaced) : m_Replaced(std::move(replaced)) {
    char pattern[] = "/tmp/gripling-fuzz-game-XXXXXX";
    const char* folder = ::mkdtemp(pattern);
    if (!folder) Broken("cannot make a scratch folder");
    m_Root = folder;
    // The exit handler captures nothing, so it needs the path in a static. Being constructed
    // before the handler is registered, the static is destroyed after the handler has run.
    static fs::path s_Root;
    s_Root = m_Root;
    std::atexit([] {
        std::error_code error;
        fs::remove_all(s_Root, error);
    });
    m_Content = m_Root / "content";
    m_Data = m_Root / "data";
    // Linked files in real folders: the asset index does not follow linked folders.
    const fs::path shipped = fs::absolute(GRIPLING_CONTENT_DIR);
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
        const fs::path relative = fs::relative(entry.path(), shipped);
        if (entry.is_directory())
            fs::create_directories(m_Content / relative);
        else if (relative != m_Replaced)
            fs::create_symlink(entry.path(), m_Content / relative);
    }
    platform::log::SetEchoInfo(false);
    platform::log::SetEchoProblems(false);
}

void GameRun::Play(const std::string& input, const GamePlay& play) {
    if (!m_Replaced.empty()) std::ofstream(m_Content / m_Replaced, std::ios::binary | std::ios::trunc) << input;
    std::error_code error;
    fs::remove_all(m_Data, error);
    fs::create_directories(m_Data);
    ForgetServices();
    m_Log.Clear();
    {
        platform::EngineOptions options;
        options.contentDirectory = m_Content;
        options.dataDirectory = m_Data;
        options.headless = true;
        options.seed = play.seed;
        options.testingLevel = play.testingLevel;
        platform::RegisterLibraries(options, GameLibraries());
        // Declared inside this block so that the engine is destroyed before the services are reset
        // and the log is checked.
        std::unique_ptr<platform::Engine> engine;
        if (RunsOrRefuses("starting the engine", [&] { engine = std::make_unique<platform::Engine>(std::move(options)); })) {
            platform::ScriptedPointer* pointer = play.taps ? &platform::UseScriptedPointer() : nullptr;
            if (play.beforeScene) play.beforeScene(*engine);
            if (RunsOrRefuses("loading the scene", [&] { engine->LoadSceneNow(play.scene); })) {
                for (int frame = 0; frame < play.frames; ++frame) {
                    // A tap every four frames: down, then up two frames later.
                    if (pointer && frame % 4 == 1) pointer->Press(kTaps[(frame / 4) % std::size(kTaps)]);
                    // Frame 1 presses kTaps[0], frame 3 releases it and frame 5 presses kTaps[1];
                    // the six points repeat from frame 25. The default of 4 frames gives one full
                    // tap.
                    if (pointer && frame % 4 == 3) pointer->Release();
                    // The result is ignored, so a refused frame does not end the run and later
                    // frames are still played.
                    RunsOrRefuses("a frame", [&] { engine->RunFrames(1); });
                }
                if (play.afterFrames) play.afterFrames(*engine);
            }
        }
    }
    ForgetServices();
    // Checked after the engine is gone, so lines logged during its shutdown must pass as well.
    for (const auto& line : m_Log.Lines()) CheckMessage(line.text);
    m_Log.Clear();
}

}  // namespace gripling::fuzz
