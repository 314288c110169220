/*
 * Checks the on-screen debug text: how a line is placed and sized for a screen, that a label is
 * refused outside a GUI pass, and how the shown frame time approaches the real one. The layout
 * cases only set the screen size, while the other two need a started engine.
 */
#include <gtest/gtest.h>

#include "debug/fps_display.h"
#include "debug/gui_display.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::ScreenDebug::FPSDisplay;
using Engine::ScreenDebug::GUIDisplay;
using Engine::ScreenDebug::GUISide;

class DebugOverlaysTest : public gripling::test::EngineTest {};

TEST_F(DebugOverlaysTest, LinesAreSizedToTheScreenHeight) {
    struct Case {
        int width, height, index, font;
        GUISide side;
        int fontSize;
        platform::Rect rect;
        platform::TextAnchor alignment;
    };
    // Sizes are cut to whole pixels: 2 percent of 1280 is 25.6, so 25. A line's top is its index
    // times the font size (3 * 50 = 150), while its height stays 2 percent of the screen (20 of
    // 1000) whatever the font.
    const Case cases[] = {
        {1080, 1920, 2, 2, GUISide::Left, 38, {0, 76, 1080, 38}, platform::TextAnchor::UpperLeft},
        {720, 1280, 1, 2, GUISide::Left, 25, {0, 25, 720, 25}, platform::TextAnchor::UpperLeft},
        {600, 1000, 0, 5, GUISide::Left, 50, {0, 0, 600, 20}, platform::TextAnchor::UpperLeft},  // lines overlap
        {600, 1000, 3, 5, GUISide::Right, 50, {0, 150, 600, 20}, platform::TextAnchor::UpperRight},
    };
    const platform::Color green{0, 1, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        platform::Screen::SetSize(c.width, c.height);
        const auto info = GUIDisplay::GetGUIInfo(c.index, green, c.side, c.font);
        EXPECT_EQ(info.guiStyle.fontSize, c.fontSize);
        EXPECT_EQ(info.rect, c.rect);
        EXPECT_EQ(info.guiStyle.alignment, c.alignment);
        EXPECT_EQ(info.guiStyle.normal.textColor, green);
    }
}

TEST_F(DebugOverlaysTest, LabelsNeedAGuiPass) {
    StartEngine();
    EXPECT_THROW(GUIDisplay::MakeLabel("outside", 0), platform::InvalidOperationException);
}

TEST_F(DebugOverlaysTest, FrameTimeSettlesOnTheRealFrameTime) {
    StartEngine();
    auto display = engine().CreateObject("Stats").AddComponent<FPSDisplay>();
    platform::log::Capture capture;
    Step(1);
    // One frame moves the average a tenth of the way to 16.7 ms: 1.67 ms, or 600 fps.
    EXPECT_EQ(display->Text(), "1.7 ms (600 fps)");  // the average starts from 0
    platform::Time::SetTimeScale(0.25f);              // scaled time does not count
    Step(200);
    // After 201 frames the missing part has shrunk below the shown digits. Scaled time would have
    // settled near 4.2 ms.
    EXPECT_EQ(display->Text(), "16.7 ms (60 fps)");
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, platform::log::Level::Error) << line.text;
}

}  // namespace
