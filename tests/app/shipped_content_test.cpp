// The shipped content: every scene, template and data asset loads, and every scene runs without an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "app/content_validation.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

class ShippedContentTest : public gripling::test::EngineTest {};

TEST_F(ShippedContentTest, ValidatesWithoutErrors) {
    platform::EngineOptions options;
    options.contentDirectory = GameContentPath();
    options.dataDirectory = DataDirectory();
    testing::internal::CaptureStdout();
    const int errors = gripling::ValidateContent(std::move(options));
    const std::string summary = testing::internal::GetCapturedStdout();
    EXPECT_EQ(errors, 0) << summary;
}

TEST_F(ShippedContentTest, EverySceneRunsTwoSecondsWithoutAnError) {
    StartEngine(GameContentPath());
    for (const auto& name : platform::AssetDatabase::Current().SceneNames()) {
        SCOPED_TRACE(name);
        platform::log::Capture capture;
        LoadScene(name);
        Step(120);
        for (const auto& line : capture.Lines()) EXPECT_NE(line.level, platform::log::Level::Error) << line.text;
    }
}


// After the last level the game draws from `startRandomLevel` on: the tutorial and the levels that first show
// each basic object must lie before it, so that a player who has won the list never meets them again.
TEST(ShippedLevelListTest, TheTutorialAndTheFirstTeachingLevelsComeBeforeTheRandomDraw) {
    const std::filesystem::path content = GRIPLING_CONTENT_DIR;
    const auto read = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const auto progress = nlohmann::json::parse(read(content / "data" / "levels" / "LevelsData.json"));
    const auto list = nlohmann::json::parse(read(content / "data" / "levels" / "LevelsContainer.json"));
    const int startRandomLevel = progress["startRandomLevel"];
    const auto& levels = list["m_LevelsGroup"][0]["_levels"];
    // A random draw needs at least two levels from startRandomLevel on, so it never repeats the level just won.
    ASSERT_LE(startRandomLevel, static_cast<int>(levels.size()) - 2);

    const char* taught[] = {"TutorialMarker", "Key", "Spikes", "Money", "LootBox", "CrumblingWall"};
    for (const char* object : taught) {
        int first = -1;
        for (int index = 0; index < static_cast<int>(levels.size()) && first < 0; ++index) {
            const std::string name = levels[static_cast<size_t>(index)]["template"];
            const std::string text = read(content / "templates" / "levels" / (name + ".json"));
            if (text.find("\"template\": \"" + std::string(object) + "\"") != std::string::npos) first = index;
        }
        EXPECT_GE(first, 0) << "no level of the list shows " << object;
        EXPECT_LT(first, startRandomLevel) << object << " is first shown by level " << first + 1
                                           << ", which the random draw from index " << startRandomLevel
                                           << " can bring back";
    }
}

}  // namespace
