// The log writes every level to its file and to captures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

TEST(LogTest, LinesReachTheFileAndCapturesWithTheirLevel) {
    gripling::test::TemporaryDirectory folder;
    const auto file = folder.Path() / "gripling.log";
    platform::log::OpenFile(file.string());
    platform::log::Capture capture;
    platform::log::Info("hello");
    platform::log::Warning("careful");
    platform::log::Error("broken");
    platform::log::OpenFile("");
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    EXPECT_EQ(text.str(), "info: hello\nwarning: careful\nerror: broken\n");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[1].level, platform::log::Level::Warning);
}

}  // namespace
