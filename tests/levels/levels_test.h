#pragma once
// The game flow through the engine, on content made of this folder's fixture (a loading scene, a main scene
// whose TestLevelStarter starts the level as the main canvas does, two small rooms as level templates, the level
// list and the progress) and the game's own creature, level objects, data and settings.
#include <string>

#include "levels/levels_data.h"
#include "levels/run_outcome.h"
#include "tests/character/creature_test.h"

namespace gripling::test {

class LevelsTest : public CreatureTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine on the composed content (once per engine) and loads `scene`, then runs two frames.
    void LoadGame(const std::string& scene = "Main", std::uint64_t seed = 1);
    // Replaces the progress file with `json` (before the engine starts).
    void WriteProgress(const std::string& json);
    std::string ReadProgressFile();
    static std::filesystem::path ProgressFile();

    Main::Levels::LevelsData& levelsData();
    Main::Levels::RunOutcome& outcome();
    // The level placed in the scene now, by its object name ("" when none).
    std::string PlacedLevel();
    // Eats the key (the right foot is carried onto it and the key flies to the head) and walks the creature
    // through the open door, as taps would.
    void WinByDoor();
    void LoseOnSpike();

    const std::filesystem::path& content() const { return m_Content.Path(); }
    void ConfigureEngine(platform::EngineOptions& options) override { options.testingLevel = m_TestingLevel; }

    std::optional<int> m_TestingLevel;  // the level index a `--level` run plays

private:
    TemporaryDirectory m_Content;
};

}  // namespace gripling::test
