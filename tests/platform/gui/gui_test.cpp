// The immediate-mode GUI through the engine: buttons clicked by the engine's pointer (injected or scripted, as a
// headless run presses), passes, the skin's font sizes and text alignment seen in screenshots.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/device/backend.h"
#include "platform/gui/gui.h"
#include "platform/render/screenshot.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Rect;
using platform::RawPointerState;

// Runs a GUI callback in every pass and counts the passes.
class GuiProbe : public platform::Component {
public:
    std::function<void()> draw;
    int passes = 0;
    // The pass is counted before the callback is looked at, so a probe without one still counts.
    void OnGUI() override {
        ++passes;
        if (draw) draw();
    }
};

class GuiTest : public gripling::test::EngineTest {
protected:
    GuiProbe& AddProbe() {
        // Tests call this straight after StopEngine with no start in between, so engine() has to
        // bring up an engine on demand.
        return *engine().CreateObject("Probe").AddComponent<GuiProbe>().Get();
    }
    // A pointer at a GUI position (from the top left) in engine coordinates (from the bottom left).
    static RawPointerState PointerAt(float guiX, float guiY, bool down) {
        // The y axis is flipped here: on a screen 960 pixels high, a GUI y of 230 becomes 730.
        return {down, {guiX, static_cast<float>(platform::Screen::Height()) - guiY}};
    }
    // An injected state holds until the next one replaces it, so one call covers however many
    // frames are stepped afterwards. Calling Press again at another point is therefore a move with
    // the button held, not a second press.
    void Press(float x, float y) { platform::PointerFeed::Get().Inject(PointerAt(x, y, true)); }
    void Release(float x, float y) { platform::PointerFeed::Get().Inject(PointerAt(x, y, false)); }
};

// Covers x from 100 to 300 and y from 200 to 280, counted from the top left; the pointer positions
// in the tests below are picked against these edges.
const Rect kButton{100, 200, 200, 80};

TEST_F(GuiTest, AButtonClicksInThePassOfTheReleaseOnly) {
    GuiProbe& probe = AddProbe();
    std::vector<std::int64_t> clicks;
    probe.draw = [&] {
        if (platform::gui::Button(kButton, "Go")) clicks.push_back(platform::Time::FrameCount());
    };
    // The very first frame already reaches the button.
    Press(150, 230);
    // Three held frames in two calls: the press itself must not click, and neither must holding
    // it.
    Step(1);
    Step(2);
    EXPECT_TRUE(clicks.empty()) << "held, not clicked";
    Release(150, 230);
    Step(1);
    ASSERT_EQ(clicks.size(), 1u);
    // FrameCount still gives the number of the frame just stepped, so it matches what the callback
    // noted during that frame's pass.
    EXPECT_EQ(clicks[0], platform::Time::FrameCount());
    Step(3);
    EXPECT_EQ(clicks.size(), 1u) << "one click per press";
    // 1 + 2 + 1 + 3 frames were stepped, which makes 7 passes.
    EXPECT_EQ(probe.passes, 7) << "one pass a frame";
}

TEST_F(GuiTest, OnlyAPressAndAReleaseBothOnTheButtonClickIt) {
    struct Case {
        const char* name;
        // Each case is a path of three points: where the button goes down, where it is dragged
        // while held, and where it is let go. The fourth case drags onto the button before letting
        // go, so a release inside is not enough without a press inside.
        float pressX, pressY, moveX, moveY, releaseX, releaseY;
        bool clicked;
    };
    const Case cases[] = {
        {"press and release inside", 150, 230, 160, 240, 170, 250, true},
        {"wander out and back before the release", 150, 230, 500, 700, 170, 250, true},
        {"release outside", 150, 230, 160, 240, 500, 700, false},
        {"press outside, release inside", 500, 700, 150, 230, 150, 230, false},
        {"next to the button", 99, 230, 99, 230, 99, 230, false},
    };
    for (const Case& c : cases) {
        // A new engine for each case clears the pointer and button state of the last one. It also
        // drops the old probe, whose callback refers to the previous round's counter, before
        // another frame could run it.
        StopEngine();
        GuiProbe& probe = AddProbe();
        int clicks = 0;
        probe.draw = [&] { clicks += platform::gui::Button(kButton, "Go") ? 1 : 0; };
        Step(1);
        Press(c.pressX, c.pressY);
        Step(1);
        Press(c.moveX, c.moveY);
        Step(1);
        Release(c.releaseX, c.releaseY);
        // The second frame after the release would reveal a click that is reported twice.
        Step(2);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0) << c.name;
    }
}

TEST_F(GuiTest, AScriptedPointerClicksLikeAFinger) {
    class Tap final : public platform::PointerScript {
    public:
        std::optional<RawPointerState> StateAt(std::int64_t frame) override {
            // Scripts answer in engine coordinates, so the GUI y of 240, halfway down the button,
            // is turned round here as PointerAt does it.
            const float y = static_cast<float>(platform::Screen::Height()) - 240;
            if (frame == 3) return RawPointerState{true, {200, y}};
            if (frame == 4) return RawPointerState{false, {200, y}};
            return std::nullopt;
        }
    };
    GuiProbe& probe = AddProbe();
    std::vector<std::int64_t> clicks;
    probe.draw = [&] {
        if (platform::gui::Button(kButton, "Go")) clicks.push_back(platform::Time::FrameCount());
    };
    platform::PointerFeed::Get().SetScript(std::make_shared<Tap>());
    Step(6);
    // The press in frame 3 gives nothing; the click belongs to frame 4, where the script lets go.
    EXPECT_EQ(clicks, std::vector<std::int64_t>{4});
}

TEST_F(GuiTest, ButtonsWithTheSameTextAreToldApartByTheirRectangles) {
    GuiProbe& probe = AddProbe();
    int left = 0, right = 0;
    probe.draw = [&] {
        left += platform::gui::Button({0, 0, 100, 100}, "X") ? 1 : 0;
        right += platform::gui::Button({200, 0, 100, 100}, "X") ? 1 : 0;
    };
    // x = 250 lies in the second rectangle (200 to 300) and well outside the first (0 to 100), so
    // a button known by its text alone would make the left one count too.
    Press(250, 50);
    Step(1);
    Release(250, 50);
    Step(1);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
}

TEST_F(GuiTest, DrawingOutsideAPassIsRefused) {
    // Starts the engine without running a frame, so no GUI pass is open in the checks that follow.
    engine();
    EXPECT_FALSE(platform::gui::InPass());
    EXPECT_THROW(platform::gui::Label({0, 0, 10, 10}, "x"), platform::InvalidOperationException);
    EXPECT_THROW(platform::gui::Button({0, 0, 10, 10}, "x"), platform::InvalidOperationException);
    // The skin itself may be set up before the first pass.
    platform::gui::skin().label.fontSize = 30;
    EXPECT_EQ(platform::gui::skin().label.fontSize, 30);
}

// The bounding box of bright pixels in a region of a screenshot (x0, y0, x1, y1 from the top left).
struct Box {
    // The box starts inside out, so the first bright pixel sets all four sides through min and
    // max. If there is none, x1 stays at -1, which is what Empty looks for.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
    // Both rows are part of the box, hence the + 1: rows 12 to 25 are 14 high. The result means
    // nothing for an empty box, so ask Empty first.
    int Height() const { return y1 - y0 + 1; }
};
// Looks at rows fromY up to but not including toY; a negative toY means down to the bottom of the
// image. Testing red alone is enough for the white text drawn here, and the threshold of 128
// leaves out faint edge pixels.
Box BrightBox(const platform::ScreenshotImage& image, int fromY = 0, int toY = -1) {
    Box box;
    if (toY < 0) toY = image.height;
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.At(x, y).r > 128) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
            }
    return box;
}

TEST_F(GuiTest, TheSkinsFontSizeSetsTheHeightOfLaterLabels) {
    GuiProbe& probe = AddProbe();
    probe.draw = [] {
        // The size is set before each label because the skin is shared: the first label must keep
        // 20 although the same pass raises it to 60 afterwards.
        platform::gui::skin().label.fontSize = 20;
        platform::gui::skin().label.normal.textColor = {1, 1, 1, 1};
        platform::gui::Label({10, 10, 500, 100}, "HIGH");
        platform::gui::skin().label.fontSize = 60;
        platform::gui::Label({10, 300, 500, 100}, "HIGH");
    };
    Step(1);
    const auto image = platform::CaptureScreenshot();
    // The labels' rectangles span rows 10 to 110 and 300 to 400, so each band of rows holds one
    // label and the boxes cannot mix.
    const Box small = BrightBox(image, 0, 200), large = BrightBox(image, 250, 500);
    ASSERT_FALSE(small.Empty());
    ASSERT_FALSE(large.Empty());
    // Capital letters are about 0.7 of the font size in this font.
    EXPECT_NEAR(large.Height(), 3.0 * small.Height(), 4.0);
    // 0.71 * 20 is 14.2, so heights of 12 to 17 pixels pass; the label at 60 should then be about
    // 42 high.
    EXPECT_NEAR(small.Height(), 0.71 * 20, 3.0);
}

TEST_F(GuiTest, LabelsSitInTheirRectanglesAsTheStyleAligns) {
    struct Case {
        platform::TextAnchor alignment;
        bool left, right, top, bottom;  // which edges of the rectangle the text keeps close to
    };
    const Case cases[] = {
        {platform::TextAnchor::UpperLeft, true, false, true, false},
        {platform::TextAnchor::UpperRight, false, true, true, false},
        {platform::TextAnchor::MiddleCenter, false, false, false, false},
        {platform::TextAnchor::LowerLeft, true, false, false, true},
        {platform::TextAnchor::LowerRight, false, true, false, true},
    };
    // Spans x from 40 to 500 and y from 100 to 400, much larger than the word, so text at one edge
    // is clearly away from the opposite one.
    const Rect area{40, 100, 460, 300};
    for (const Case& c : cases) {
        StopEngine();
        GuiProbe& probe = AddProbe();
        probe.draw = [&] {
            platform::GUIStyle style;
            style.fontSize = 40;
            style.alignment = c.alignment;
            style.normal.textColor = {1, 1, 1, 1};
            platform::gui::Label(area, "Mid", style);
        };
        Step(1);
        const Box text = BrightBox(platform::CaptureScreenshot());
        ASSERT_FALSE(text.Empty());
        const float left = static_cast<float>(text.x0), right = static_cast<float>(text.x1);
        const float top = static_cast<float>(text.y0), bottom = static_cast<float>(text.y1);
        const float centreX = (left + right) / 2.0f, centreY = (top + bottom) / 2.0f;
        const int alignmentIndex = static_cast<int>(c.alignment);
        // Comparing the test with the flag checks both ways: the text must be close to the edges
        // the case names and away from the others. The vertical limit is wider because capitals of
        // size 40 are only about 28 pixels high and leave room in their line.
        EXPECT_EQ(left - area.x < 8, c.left) << alignmentIndex;
        EXPECT_EQ(area.xMax() - right < 8, c.right) << alignmentIndex;
        EXPECT_EQ(top - area.y < 16, c.top) << alignmentIndex;
        EXPECT_EQ(area.yMax() - bottom < 16, c.bottom) << alignmentIndex;
        if (c.alignment == platform::TextAnchor::MiddleCenter) {
            // The middle of the area is (270, 250); the word's bright pixels need not be centred
            // exactly in its line, so y gets more slack.
            EXPECT_NEAR(centreX, area.x + area.width / 2, 3);
            EXPECT_NEAR(centreY, area.y + area.height / 2, 6);
        }
    }
}

}  // namespace
