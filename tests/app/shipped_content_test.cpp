// The shipped content: every scene, template and data asset loads, and every scene runs without an error.
#include <gtest/gtest.h>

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

}  // namespace
