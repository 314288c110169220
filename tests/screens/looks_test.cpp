// The screens' looks: a round-cornered image is drawn as nine pieces that tile its rectangle exactly; the icons
// are the shapes they name; an entrance starts from its offsets when the panel shows, lands exactly where it was
// authored, and is put back when the panel hides mid-way; a held button shrinks and comes back when let go.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/scripted_pointer.h"
#include "platform/render/draw_2d.h"
#include "platform/ui/text.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "screens/icon_image.h"
#include "screens/icon_shapes.h"
#include "screens/panel_appear.h"
#include "tests/screens/screens_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::FindNamed;
using Main::UI::IconShape;
using Main::UI::IconShapes;

// Every test here starts with the fixture's engine running, the Looks scene loaded and one frame
// already drawn, so it can read draw commands and screen rectangles straight away. A test that
// changes what is drawn has to step again before it reads the commands.
class LooksTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(FixturePath("fixture"));
        LoadScene("Looks");
        Step();
    }
    // Gives the laid-out rectangle in screen pixels, not canvas units. Its y grows upwards, so x
    // and y name the lower left corner; the corner and shadow checks below count on that.
    static platform::Rect ScreenRectOf(const char* name) {
        return FindNamed(name)->GetComponent<platform::RectTransform>()->ScreenRect();
    }
    // The frame's image commands drawn with `texture`, inside `area`.
    static std::vector<platform::DrawCommand2D> ImagesIn(const platform::Rect& area,
                                                         const std::shared_ptr<platform::Texture>& texture) {
        std::vector<platform::DrawCommand2D> found;
        // The texture is matched by pointer, so the caller must pass the same shared texture the
        // image is drawn with; an equal copy would match nothing. The hundredth of a pixel allows
        // for float rounding at the borders, while a piece that sticks out further is left out and
        // makes the caller's count fail.
        for (const auto& command : platform::Draw2D::Commands())
            if (command.kind == platform::DrawCommand2D::Kind::Image && command.texture == texture &&
                command.rect.x >= area.x - 0.01f && command.rect.xMax() <= area.xMax() + 0.01f &&
                command.rect.y >= area.y - 0.01f && command.rect.yMax() <= area.yMax() + 0.01f)
                found.push_back(command);
        return found;
    }
};

TEST_F(LooksTest, ARoundCorneredImageIsNinePiecesTilingItsRectangleWithTheCornersOfTheDisc) {
    const platform::Rect card = ScreenRectOf("Card");  // 400 x 200 canvas units at half scale: 200 x 100 pixels
    const auto pieces = ImagesIn(card, IconShapes::Texture(IconShape::Disc));
    ASSERT_EQ(pieces.size(), 9u);
    // The card is 200 x 100 pixels, so the sum must be 20000: four corners of 400, edges of 2 x
    // 3200 and 2 x 1200, and a middle of 160 x 60 = 9600. ImagesIn has already kept the pieces
    // inside the card, so a gap or an overlap on its own would change the sum.
    float area = 0;
    for (const auto& piece : pieces) area += piece.rect.width * piece.rect.height;
    EXPECT_NEAR(area, card.width * card.height, 0.5f) << "the pieces cover the rectangle once";
    // Radius 40 canvas units is 20 pixels: the lower left piece is that corner, showing the disc's lower left.
    const auto corner = std::find_if(pieces.begin(), pieces.end(), [&](const auto& piece) {
        return std::fabs(piece.rect.x - card.x) < 0.01f && std::fabs(piece.rect.y - card.y) < 0.01f;
    });
    // Has to stop the test, because the lines after it dereference the iterator.
    ASSERT_NE(corner, pieces.end());
    EXPECT_NEAR(corner->rect.width, 20.0f, 0.01f);
    EXPECT_NEAR(corner->rect.height, 20.0f, 0.01f);
    // A quarter of the texture fills a corner of 20 pixels, so the disc's radius becomes the
    // corner's radius.
    EXPECT_EQ(corner->uv, (platform::Rect{0, 0, 0.5f, 0.5f}));
    EXPECT_EQ(corner->color, (platform::Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
}

TEST_F(LooksTest, AnIconIsDrawnAsTheLargestCentredSquareOfItsRectangle) {
    const platform::Rect icon = ScreenRectOf("Icon");  // 150 x 50 pixels
    const auto drawn = ImagesIn(icon, IconShapes::Texture(IconShape::Gear));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].rect.width, 50.0f, 0.01f);
    EXPECT_NEAR(drawn[0].rect.height, 50.0f, 0.01f);
    // The 50 pixel square has its middle 25 from its left side, and that must be the middle of the
    // 150 pixel rectangle: the square starts 50 pixels in, with equal room on both sides.
    EXPECT_NEAR(drawn[0].rect.x + 25.0f, icon.x + icon.width * 0.5f, 0.01f);
}

TEST_F(LooksTest, AHeadingDrawsInTheBoldFileOfTheUisFontAndItsShadowFollowsItsTextBelowIt) {
    const auto regular = platform::Font::Default()->File();
    // The bold file is expected beside the regular one under a fixed name, so with another default
    // font the paths compared below would mean nothing.
    if (regular.filename() != "Roboto-Regular.ttf") GTEST_SKIP() << "the UI's font here is " << regular;
    auto heading = FindNamed("Heading")->GetComponent<platform::Text>();
    heading->SetText("LEVEL 12");
    // The commands still hold the frame drawn before the text was set, so a new frame is needed
    // before searching for it.
    Step();
    std::vector<platform::DrawCommand2D> drawn;
    for (const auto& command : platform::Draw2D::Commands())
        if (command.kind == platform::DrawCommand2D::Kind::Text && command.text == "LEVEL 12") drawn.push_back(command);
    // Commands are kept in drawing order, and the checks below rely on it: index 0 is the shadow
    // underneath and index 1 the heading on top.
    ASSERT_EQ(drawn.size(), 2u) << "the shadow, then the heading over it";
    const platform::Rect place = ScreenRectOf("Heading");
    EXPECT_EQ(drawn[1].rect, place);
    EXPECT_EQ(drawn[1].style.font->File(), regular.parent_path() / "Roboto-Bold.ttf");
    EXPECT_EQ(drawn[0].style.font->File(), regular.parent_path() / "Roboto-Bold.ttf");
    EXPECT_NEAR(drawn[0].rect.y, place.y - 5.0f, 0.01f) << "10 canvas units down at half scale";
    EXPECT_NEAR(drawn[0].rect.x, place.x, 0.01f);
    EXPECT_EQ(drawn[0].color, (platform::Color{0, 0, 0, 0.5f}));
    EXPECT_FLOAT_EQ(drawn[0].style.fontSize, drawn[1].style.fontSize);
}

TEST_F(LooksTest, TheIconsAreTheShapesTheyName) {
    // The shapes live in a square from -1 to 1, two units wide, so one of its kSize pixels is 2 /
    // kSize across.
    constexpr float pixel = 2.0f / IconShapes::kSize;
    struct Point {
        IconShape shape;
        // Measured from the square's centre with y upwards, as the star's top point at y 0.8
        // shows.
        float x, y;
        bool covered;
        const char* what;
    };
    // The on and off icons are probed at the same places with opposite answers, for example x 0.28
    // for sound and 0.6 for vibration, so swapping a pair cannot pass.
    const Point points[] = {
        {IconShape::Disc, 0.0f, 0.0f, true, "the disc's centre"},
        {IconShape::Disc, 0.95f, 0.0f, true, "inside its rim"},
        {IconShape::Disc, 0.75f, 0.75f, false, "outside it, in the square's corner"},
        {IconShape::Gear, 0.0f, 0.0f, false, "the gear's hole"},
        {IconShape::Gear, 0.4f, 0.0f, true, "its ring"},
        {IconShape::Gear, 0.0f, 0.85f, true, "a tooth"},
        {IconShape::Gear, 0.6f, 0.25f, false, "between teeth"},
        {IconShape::SoundOn, 0.28f, 0.0f, true, "the first wave"},
        {IconShape::SoundOff, 0.28f, 0.0f, false, "no wave when muted"},
        {IconShape::SoundOff, 0.42f, 0.0f, true, "the cross"},
        {IconShape::VibrateOn, 0.0f, 0.0f, false, "the phone's screen"},
        {IconShape::VibrateOn, 0.25f, 0.0f, true, "the phone's side"},
        {IconShape::VibrateOn, 0.6f, 0.0f, true, "a wave"},
        {IconShape::VibrateOff, 0.0f, 0.0f, true, "the stroke"},
        {IconShape::VibrateOff, 0.6f, 0.0f, false, "no wave when off"},
        {IconShape::Play, 0.0f, 0.0f, true, "the triangle"},
        {IconShape::Play, 0.0f, 0.5f, false, "above its slope"},
        {IconShape::Restart, -0.55f, 0.0f, true, "the arrow's arc"},
        {IconShape::Restart, 0.0f, 0.0f, false, "its middle"},
        {IconShape::Star, 0.0f, 0.8f, true, "the star's top point"},
        {IconShape::Star, 0.0f, -0.6f, false, "between its lower points"},
        {IconShape::Check, -0.18f, -0.4f, true, "the tick's corner"},
        {IconShape::Coin, 0.0f, 0.0f, true, "the coin's face"},
        {IconShape::Coin, 0.66f, 0.0f, false, "its ring line"},
    };
    for (const Point& point : points) {
        SCOPED_TRACE(point.what);
        // The expected values are exactly 0 or 1, so a new point must lie well clear of an
        // outline, where coverage could be partial.
        const float coverage = IconShapes::Coverage(point.shape, point.x, point.y, pixel);
        if (point.covered)
            EXPECT_EQ(coverage, 1.0f);
        else
            EXPECT_EQ(coverage, 0.0f);
    }
    // Every icon leaves the square's corners clear and fits with a margin: nothing reaches the edges' middles.
    for (int shape = 1; shape <= static_cast<int>(IconShape::Bag); ++shape)
        for (const auto& [x, y] : {std::pair{0.99f, 0.99f}, std::pair{-0.99f, -0.99f}, std::pair{0.99f, -0.99f}})
            EXPECT_EQ(IconShapes::Coverage(static_cast<IconShape>(shape), x, y, pixel), 0.0f) << shape;
}

// The steps add up: the checks fall 0, 0.2, 0.5 and 1.0 seconds after the panel is shown.
TEST_F(LooksTest, AnEntranceStartsFromItsOffsetsAfterItsDelayAndLandsWhereItWasAuthored) {
    platform::GameObject& panel = *FindNamed("Panel");
    platform::GameObject& box = *FindNamed("Box");
    auto boxRect = box.GetComponent<platform::RectTransform>();
    auto dim = panel.GetComponent<platform::Image>();
    panel.SetActive(true);
    // Checked before any frame has run: the offsets must be in place as soon as the panel is
    // active, or its first frame would show the box at its final place.
    EXPECT_FLOAT_EQ(box.transform().localScale().x, 0.5f);
    EXPECT_FLOAT_EQ(boxRect->anchoredPosition.y, -300.0f);
    EXPECT_FLOAT_EQ(dim->color.a, 0.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(box.transform().localScale().x, 0.5f) << "held through the delay";
    EXPECT_FLOAT_EQ(boxRect->anchoredPosition.y, -300.0f);
    StepSeconds(0.3);  // halfway
    // Only the range is checked here, so the easing curve may change as long as it is still
    // between both ends at this moment.
    EXPECT_GT(boxRect->anchoredPosition.y, -300.0f);
    EXPECT_LT(boxRect->anchoredPosition.y, 0.0f);
    EXPECT_GT(dim->color.a, 0.0f);
    EXPECT_LT(dim->color.a, 0.6f);
    StepSeconds(0.5);
    EXPECT_FALSE(panel.GetComponent<Main::UI::PanelAppear>()->isPlaying());
    // The landing is compared with the authored values themselves, not with a tolerance, so a
    // tween that stops just short of its end fails.
    EXPECT_EQ(box.transform().localScale(), platform::Vector3(1.0f));
    EXPECT_EQ(boxRect->anchoredPosition, platform::Vector2(0.0f));
    EXPECT_FLOAT_EQ(dim->color.a, 0.6f);
}

TEST_F(LooksTest, APanelHiddenMidwayIsPutBackAndPlaysItsEntranceAgainWhenShown) {
    platform::GameObject& panel = *FindNamed("Panel");
    platform::GameObject& box = *FindNamed("Box");
    panel.SetActive(true);
    // Half a second is the moment at which the test above finds the entrance still under way, so
    // the hide below really interrupts it.
    StepSeconds(0.5);
    panel.SetActive(false);
    // Nothing is stepped after the hide, so putting the box back must happen within SetActive
    // itself.
    EXPECT_EQ(box.transform().localScale(), platform::Vector3(1.0f));
    EXPECT_EQ(box.GetComponent<platform::RectTransform>()->anchoredPosition, platform::Vector2(0.0f));
    EXPECT_FLOAT_EQ(panel.GetComponent<platform::Image>()->color.a, 0.6f);
    // Frames go by while the panel is hidden, giving a tween that outlived the hide the chance to
    // move the box again.
    Step(60);
    EXPECT_EQ(box.transform().localScale(), platform::Vector3(1.0f)) << "no tween left running on it";
    panel.SetActive(true);
    EXPECT_FLOAT_EQ(box.transform().localScale().x, 0.5f);
    StepSeconds(1);
    EXPECT_EQ(box.transform().localScale(), platform::Vector3(1.0f));
}

TEST_F(LooksTest, AHeldButtonShrinksAndComesBackWhenLetGo) {
    platform::GameObject& button = *FindNamed("Press");
    const platform::Rect rect = ScreenRectOf("Press");
    auto& pointer = platform::UseScriptedPointer();
    // The press lands in the middle, so the pointer is still over the button after it shrinks to
    // 0.9.
    pointer.Press({rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
    Step(2);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 0.9f);
    pointer.Release();
    Step(2);
    EXPECT_FLOAT_EQ(button.transform().localScale().x, 1.0f);
}

}  // namespace
