// Draw2D as the UI records it: commands per frame, the triangles of filled images, and text measured without a GPU.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/render/draw_2d.h"
#include "platform/render/renderer_2d.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Draw2D;
using platform::DrawCommand2D;
using platform::FillMethod;
using platform::Rect;

class Recorder : public platform::Component {
public:
    int calls = 0;
    void Update() override {
        ++calls;
        Draw2D::Rectangle({0, 0, 10, 10}, {1, 0, 0, 1});
        Draw2D::PushTransform(glm::translate(platform::Matrix4(1.0f), platform::Vector3(5, 0, 0)));
        platform::TextStyle style;
        style.fontSize = 20;
        Draw2D::Text({0, 0, 100, 30}, "Hi", style);
        Draw2D::PopTransform();
    }
};

class Draw2DTest : public gripling::test::EngineTest {};

TEST_F(Draw2DTest, EachFrameRecordsItsOwnCommandsInOrder) {
    engine().CreateObject("UI").AddComponent<Recorder>();
    Step(3);
    const auto& commands = Draw2D::Commands();
    ASSERT_EQ(commands.size(), 2u) << "the last frame's only";
    EXPECT_EQ(commands[0].kind, DrawCommand2D::Kind::Image);
    EXPECT_EQ(commands[0].texture, nullptr);
    EXPECT_EQ(commands[1].kind, DrawCommand2D::Kind::Text);
    EXPECT_EQ(commands[1].text, "Hi");
    EXPECT_NE(commands[1].style.font, nullptr) << "the default font is filled in";
    EXPECT_FLOAT_EQ(commands[1].transform[3].x, 5);
    EXPECT_EQ(commands[0].transform, platform::Matrix4(1.0f)) << "the transform applies only inside its push";
}

TEST_F(Draw2DTest, UnbalancedPopsAreReportedAndIgnored) {
    engine();
    platform::log::Capture capture;
    Draw2D::PopClip();
    Draw2D::PopTransform();
    EXPECT_TRUE(capture.Contains("PopClip"));
    EXPECT_TRUE(capture.Contains("PopTransform"));
    EXPECT_TRUE(Draw2D::Commands().empty());
}

float Area(const std::vector<platform::Renderer2D::Vertex>& triangles) {
    float area = 0;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const auto& a = triangles[i];
        const auto& b = triangles[i + 1];
        const auto& c = triangles[i + 2];
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(Draw2DFillTest, FilledImagesCoverTheirAmount) {
    struct Case {
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f}, {FillMethod::Horizontal, 1, true, 0.6f},
        {FillMethod::Vertical, 0, true, 0.1f},    {FillMethod::Vertical, 1, true, 1.0f},
        {FillMethod::Radial360, 0, true, 0.125f}, {FillMethod::Radial360, 2, true, 0.375f},
        {FillMethod::Radial360, 1, false, 0.5f},  {FillMethod::Radial360, 3, false, 0.875f},
        {FillMethod::Radial360, 2, true, 1.0f},   {FillMethod::Horizontal, 0, true, 0.0f},
    };
    for (const Case& c : cases) {
        DrawCommand2D command;
        // A square, and radial amounts in eighths: the pie's edge then ends in a corner or the middle of a side,
        // where the area is exactly the amount (the edge moves by angle, not by area).
        command.rect = {10, 20, 200, 200};
        command.fill = {c.method, c.amount, c.origin, c.clockwise};
        std::vector<platform::Renderer2D::Vertex> triangles;
        platform::Renderer2D::ImageTriangles(command, triangles);
        EXPECT_NEAR(Area(triangles), c.amount * 200 * 200, 1.0f) << static_cast<int>(c.method) << " " << c.amount;
    }
}

TEST(Draw2DFillTest, FillsStartAtTheirOrigin) {
    DrawCommand2D command;
    command.rect = {0, 0, 100, 50};
    command.fill = {FillMethod::Horizontal, 0.5f, 1, true};  // from the right
    std::vector<platform::Renderer2D::Vertex> triangles;
    platform::Renderer2D::ImageTriangles(command, triangles);
    float lowest = 1e9f;
    for (const auto& vertex : triangles) lowest = std::min(lowest, vertex.x);
    EXPECT_FLOAT_EQ(lowest, 50);

    // Radial from the top, clockwise, a quarter: the upper right quarter of the rectangle.
    command.rect = {0, 0, 100, 100};
    command.fill = {FillMethod::Radial360, 0.25f, 2, true};
    triangles.clear();
    platform::Renderer2D::ImageTriangles(command, triangles);
    for (const auto& vertex : triangles) {
        EXPECT_GE(vertex.x, 50 - 1e-3f);
        EXPECT_GE(vertex.y, 50 - 1e-3f);
    }

    // The pie's edge turns with the amount: 0.3 clockwise from the top ends 108 degrees round, right and below.
    command.fill = {FillMethod::Radial360, 0.3f, 2, true};
    triangles.clear();
    platform::Renderer2D::ImageTriangles(command, triangles);
    const auto& last = triangles.back();
    EXPECT_NEAR(glm::degrees(std::atan2(last.y - 50, last.x - 50)), 90 - 108, 0.01);
}

TEST(Draw2DTextTest, TextIsMeasuredFromTheFontWithoutAGpu) {
    const auto single = Draw2D::MeasureText("Hello", 20);
    EXPECT_GT(single.x, 20);
    EXPECT_FLOAT_EQ(single.y, 20);
    EXPECT_NEAR(Draw2D::MeasureText("Hello", 40).x, 2 * single.x, 0.01f) << "widths scale with the size";
    EXPECT_FLOAT_EQ(Draw2D::MeasureText("Hello\nWorld", 20).y, 40);
    EXPECT_FLOAT_EQ(Draw2D::MeasureText("a", 20, 0, nullptr, 1.5f).y, 30) << "line spacing";
    EXPECT_EQ(Draw2D::MeasureText("", 20), platform::Vector2(0, 0));

    // Wrapping breaks at spaces to fit the width.
    const float word = Draw2D::MeasureText("word", 20).x;
    const auto wrapped = Draw2D::MeasureText("word word word", 20, word * 1.5f);
    EXPECT_FLOAT_EQ(wrapped.y, 60);
    EXPECT_LE(wrapped.x, word * 1.5f);
    // A word longer than the width is broken between letters rather than overflowing.
    const float longWord = Draw2D::MeasureText("unbreakable", 20).x;
    const auto broken = Draw2D::MeasureText("unbreakable", 20, longWord * 0.6f);
    EXPECT_FLOAT_EQ(broken.y, 40);
    EXPECT_LE(broken.x, longWord * 0.6f);
    // Text outside the font's glyphs (and broken UTF-8) still measures: as question marks.
    EXPECT_GT(Draw2D::MeasureText("\xE4\xB8\xAD\xFF", 20).x, 0);
}

}  // namespace
