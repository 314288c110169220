// Stored integer preferences: one file in the engine's data folder, kept across runs.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/save/preferences.h"
#include "tests/support/engine_fixture.h"

namespace {

class PreferencesTest : public gripling::test::EngineTest {};

TEST_F(PreferencesTest, IntegersAreKeptAcrossRunsInTheDataFolder) {
    StartEngine();
    auto& preferences = platform::Preferences::Current();
    // A second object built on the same engine must arrive at the same file.
    EXPECT_EQ(preferences.File(), platform::Preferences(engine()).File());
    EXPECT_FALSE(preferences.HasKey("level id"));
    EXPECT_EQ(preferences.GetInt("level id"), 0);
    EXPECT_EQ(preferences.GetInt("level id", 4), 4);
    // No save is asked for after these two calls: setting the values and stopping the engine has
    // to be enough to get them into the file.
    preferences.SetInt("level id", 2);
    preferences.SetInt("volume", -7);
    StopEngine();

    StartEngine();
    // Fetched anew, since the earlier reference came from the engine that was stopped.
    auto& again = platform::Preferences::Current();
    EXPECT_TRUE(again.HasKey("level id"));
    EXPECT_EQ(again.GetInt("level id"), 2);
    EXPECT_EQ(again.GetInt("volume"), -7);
    EXPECT_TRUE(std::filesystem::exists(DataDirectory() / platform::Preferences::kFileName));
}

TEST_F(PreferencesTest, AValueThatIsNotAWholeNumberIsReportedAndReadsAsTheDefault) {
    StartEngine();
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before GetInt reads it.
    std::ofstream(DataDirectory() / platform::Preferences::kFileName) << R"({"level id": "two"})";
    platform::log::Capture log;
    // The default is 1 and not 0, to tell the caller's default from the built-in one.
    EXPECT_EQ(platform::Preferences::Current().GetInt("level id", 1), 1);
    EXPECT_TRUE(log.Contains("level id")) << ::testing::PrintToString(log.Texts());
}

}  // namespace
