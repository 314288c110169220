// What a canvas draws each frame (recorded Draw2D commands; no GPU needed).
#include <gtest/gtest.h>

#include "platform/render/draw_2d.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_builder.h"
#include "tests/platform/ui/click_counter.h"
#include "tests/support/engine_fixture.h"

namespace {

using Kind = platform::DrawCommand2D::Kind;

class CanvasDrawingTest : public gripling::test::EngineTest {
protected:
    // The "Buttons" scene wires its button to this type, so it must be registered before a test
    // loads the scene, even though nothing here is clicked.
    CanvasDrawingTest() { gripling::test::ClickCounter::Register(); }
};

TEST_F(CanvasDrawingTest, DrawsItsElementsInPixelsParentsFirst) {
    StartEngine(FixturePath("fixtures/buttons"));
    LoadScene("Buttons");
    Step();
    const auto& commands = platform::Draw2D::Commands();
    // An assertion that ends the test, because the checks below index the three commands directly.
    ASSERT_EQ(commands.size(), 3u);

    EXPECT_EQ(commands[0].kind, Kind::Image);
    EXPECT_EQ(commands[0].rect, (platform::Rect{170, 430, 200, 100}));
    EXPECT_FLOAT_EQ(commands[0].color.b, 1.0f);
    EXPECT_FLOAT_EQ(commands[0].fill.amount, 1.0f);

    EXPECT_EQ(commands[1].kind, Kind::Text);
    EXPECT_EQ(commands[1].text, "PLAY");
    // The label fills its button, so both commands carry the same pixel rectangle.
    EXPECT_EQ(commands[1].rect, commands[0].rect);
    EXPECT_FLOAT_EQ(commands[1].style.fontSize, 30.0f) << "60 canvas units on a half-size screen";
    EXPECT_EQ(commands[1].style.alignment, platform::TextAnchor::MiddleCenter);

    EXPECT_EQ(commands[2].kind, Kind::Image);
    // Leaves a margin of 10 pixels at the left, right and top of the 540 x 960 screen: 540 - 10 -
    // 520 = 10 and 960 - 930 - 20 = 10.
    EXPECT_EQ(commands[2].rect, (platform::Rect{10, 930, 520, 20}));
    EXPECT_EQ(commands[2].fill.method, platform::FillMethod::Horizontal);
    // The rectangle above is the full one; the quarter fill travels beside it in the command and
    // does not shrink the 520 pixel width.
    EXPECT_FLOAT_EQ(commands[2].fill.amount, 0.25f);
}

TEST_F(CanvasDrawingTest, HigherSortingOrdersDrawLaterAndHiddenElementsNotAtAll) {
    StartEngine();
    // Created before the bottom canvas on purpose: if creation order decided, red would be drawn
    // first.
    platform::Canvas& top = gripling::test::MakeCanvas(engine(), "Top", 3);
    platform::Canvas& bottom = gripling::test::MakeCanvas(engine(), "Bottom", 0);
    gripling::test::MakeImage(engine(), top.gameObject(), "TopImage", 0, 0, 10, 10).color = {1, 0, 0, 1};
    gripling::test::MakeImage(engine(), bottom.gameObject(), "BottomImage", 0, 0, 10, 10).color = {0, 1, 0, 1};
    auto& hidden = gripling::test::MakeImage(engine(), bottom.gameObject(), "Hidden", 0, 0, 10, 10);
    hidden.gameObject().SetActive(false);
    auto& label = gripling::test::MakeRect(engine(), bottom.gameObject(), "Empty label", 0, 0, 10, 10);
    label.gameObject().AddComponent<platform::Text>();  // no text: nothing to draw
    Step();
    const auto& commands = platform::Draw2D::Commands();
    // Four elements exist, but the inactive image and the label without text add no command.
    ASSERT_EQ(commands.size(), 2u);
    // Green belongs to the canvas of order 0 and comes first; red, of order 3, is drawn over it.
    EXPECT_FLOAT_EQ(commands[0].color.g, 1.0f);
    EXPECT_FLOAT_EQ(commands[1].color.r, 1.0f);
}

}  // namespace
