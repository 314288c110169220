// Which runs watch their content folder: the command line's --watch and --no-watch, and the default.
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "app/content_watch.h"
#include "platform/content/asset_database.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

gripling::CommandLine Parsed(std::vector<const char*> arguments, int expectedExit = 0) {
    arguments.insert(arguments.begin(), "gripling");
    testing::internal::CaptureStderr();
    auto result = gripling::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(result.exitCode, expectedExit);
    return result.commandLine.value_or(gripling::CommandLine{});
}

TEST(ContentWatchTest, AWindowOnTheSourceTreesContentWatchesUnlessTheCommandLineSaysOtherwise) {
    gripling::test::TemporaryDirectory elsewhere;
    const fs::path source = GRIPLING_CONTENT_DIR;
    struct Case {
        std::vector<const char*> arguments;
        fs::path content;
        bool watches;
    };
    const fs::path recording = elsewhere.Path() / "run.json";
    const Case cases[] = {
        {{}, source, true},
        {{}, source / "." / "scenes" / "..", true},  // the same folder, written another way
        {{}, elsewhere.Path(), false},             // an installed copy, say
        {{"--headless"}, source, false},           // replays stay pure
        {{"--record", recording.c_str()}, source, false},
        {{"--no-watch"}, source, false},
        {{"--watch"}, elsewhere.Path(), true},
        {{"--watch", "--headless"}, source, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments) + " on " + c.content.string());
        EXPECT_EQ(gripling::WatchesContent(Parsed(c.arguments), c.content, source), c.watches);
    }
    Parsed({"--watch", "--no-watch"}, 2);
}

class ContentWatchPolicyTest : public gripling::test::EngineTest {};

TEST_F(ContentWatchPolicyTest, OnlyPureContentTakesChangedFieldsInPlaceNeverTheProgressOrTheCoins) {
    StartEngine(GameContentPath());
    const std::pair<const char*, bool> cases[] = {
        {"EnvironmentWall", true},    // a material
        {"EnvironmentDawn", true},    // an environment look
        {"LevelsData", false},        // the saved progress
        {"CoinsData", false},         // the saved coins
        {"AudioSwitch", false},       // a saved switch
        {"LevelsContainer", false},   // the level list: its group is handed out to the levels manager
        {"SoundCoin", false},         // a sound: its samples are made once, when it loads
    };
    for (const auto& [name, inPlace] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(gripling::TakesChangedFieldsInPlace(platform::AssetDatabase::Current().LoadAsset(name)), inPlace);
    }
}

}  // namespace
