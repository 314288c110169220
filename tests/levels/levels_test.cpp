/*
 * Builds a temporary content folder out of links to fixture and game files, starts the engine on
 * it and plays levels through taps and stepped frames. SetUp fills the folder before an engine
 * exists; LoadGame or WriteProgress, whichever a test calls first, then starts the engine and
 * installs the scripted pointer. Progress has to be written before LoadGame loads the scene that
 * reads it. TearDown clears the level registrations from the static DI container, which would
 * otherwise reach the next test.
 */
#include "tests/levels/levels_test.h"

#include <fstream>

#include "framework/data/object_saver.h"
#include "framework/di/di_container.h"
#include "framework/states/level_commands.h"
#include "levels/game_manager.h"
#include "levels/level.h"
#include "levels/levels_manager.h"
#include "platform/content/registration.h"
#include "platform/content/type_builder.h"
#include "platform/scene/engine.h"
#include "tests/support/file_contents.h"

namespace gripling::test {
namespace fs = std::filesystem;

namespace {

// Starts the level when enabled, as the main canvas does.
class TestLevelStarter : public platform::Component {
public:
    static void Reflect(platform::TypeBuilder<TestLevelStarter>&) {}
    void OnEnable() override { Engine::DI::DIContainer::GetAsSingle<Engine::IMakeStarted>()->MakeStarted(); }
};

void RegisterTestTypes() {
    platform::RegisterType<TestLevelStarter>("TestLevelStarter");
}

}  // namespace

void LevelsTest::SetUp() {
    CreatureTest::SetUp();
    // Must come before a scene is loaded, because the fixture's main scene names this component
    // type.
    RegisterTestTypes();
    // Folders of links to the fixture's files and the game's (the asset index does not follow linked folders).
    const auto link = [&](const fs::path& from, const fs::path& to) {
        // A relative link target would be resolved from the link's own folder, not from the
        // working directory, so the source is made absolute.
        const fs::path source = fs::absolute(from);
        fs::create_directories(m_Content.Path() / to);
        for (const auto& entry : fs::recursive_directory_iterator(source)) {
            // The path below the source is kept: KeyRoom.json under the fixture's templates/levels
            // becomes templates/levels/KeyRoom.json in the content folder.
            const fs::path target = m_Content.Path() / to / fs::relative(entry.path(), source);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(entry.path(), target);
        }
    };
    const fs::path fixture = FixturePath("fixture");
    link(fixture / "scenes", "scenes");
    link(fixture / "templates" / "levels", "templates/levels");
    link(fixture / "data" / "levels", "data/levels");
    // Only these game folders are linked; templates/levels and data/levels come from the fixture
    // alone, since linking a file onto an existing name would throw.
    for (const char* folder : {"creature", "level_objects"}) link(GameContentPath() / "templates" / folder, fs::path("templates") / folder);
    for (const char* folder : {"economy", "level_objects", "skins", "sounds", "environment"})
        link(GameContentPath() / "data" / folder, fs::path("data") / folder);
    for (const char* folder : {"settings", "resources"}) link(GameContentPath() / folder, folder);
}

void LevelsTest::TearDown() {
    CreatureTest::TearDown();
    using Engine::DI::DIContainer;
    DIContainer::ResetSingleton<Engine::IMakeStarted>();
    DIContainer::ResetSingleton<Engine::IMakeCompleted>();
    DIContainer::ResetSingleton<Main::Levels::ILevelsData>();
    DIContainer::ResetSingleton<Main::Levels::ILevelsGroup>();
    DIContainer::ResetSingleton<Main::Levels::ILevelsManager>();
}

void LevelsTest::LoadGame(const std::string& scene, std::uint64_t seed) {
    // When WriteProgress has already started the engine, this block is skipped and `seed` has no
    // effect.
    if (!HasEngine()) {
        StartEngine(m_Content.Path(), seed);
        m_Pointer = &platform::UseScriptedPointer();
    }
    LoadScene(scene);
    Step(2);
}

fs::path LevelsTest::ProgressFile() {
    return Data::ObjectSaver::GetSavingPathFile<Main::Levels::LevelsData::Data>("LevelsData.0");
}

void LevelsTest::WriteProgress(const std::string& json) {
    if (!HasEngine()) {
        StartEngine(m_Content.Path());
        m_Pointer = &platform::UseScriptedPointer();
    }
    const fs::path file = ProgressFile();
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // scene loads.
    std::ofstream(file) << json;
}

std::string LevelsTest::ReadProgressFile() { return ReadBytes(ProgressFile()); }

Main::Levels::LevelsData& LevelsTest::levelsData() {
    // A missing registration and one of another class both give null here, and so end in the
    // exception below.
    auto* data = dynamic_cast<Main::Levels::LevelsData*>(
        Engine::DI::DIContainer::GetAsSingle<Main::Levels::ILevelsData>().Get());
    if (!data) throw std::runtime_error("no progress registered");
    return *data;
}

Main::Levels::RunOutcome& LevelsTest::outcome() { return Main::Levels::RunOutcome::Current(); }

std::string LevelsTest::PlacedLevel() {
    auto level = engine().FindObjectOfType<Main::Levels::Level>();
    return level ? level->gameObject().Name() : std::string();
}

void LevelsTest::WinByDoor() {
    // The order and the waits matter: the key has to reach the head before the door is tapped.
    Tap({3.5f, -4.5f, 0});  // the key, down and to the right
    StepSeconds(2.5);
    Tap({0, 6.5f, 0});  // the open door in the ceiling
    StepSeconds(3);
}

void LevelsTest::LoseOnSpike() {
    Tap({-5.4f, -3, 0});  // the spikes on the left wall
    StepSeconds(2);
}

}  // namespace gripling::test
