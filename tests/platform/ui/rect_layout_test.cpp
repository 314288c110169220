// Where UI rectangles land: anchors, pivots, scale, canvas scaling and the layout groups.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/screen.h"
#include "platform/scene/transform.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/horizontal_or_vertical_layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "tests/platform/ui/ui_builder.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::MakeCanvas;
using gripling::test::MakeRect;
using platform::GridLayoutGroup;
using platform::Rect;
using platform::RectTransform;
using platform::TextAnchor;
using platform::Vector2;

// Compares within a thousandth of a unit, because scaling and dividing floats leaves small
// rounding errors.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// Starts the engine without a scene; each test builds its own tree under one canvas, which
// measures 1080 x 1920 units on the default screen.
class RectLayoutTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        canvas = &MakeCanvas(engine());
    }
    platform::GameObject& Root() { return canvas->gameObject(); }
    // MakeRect only creates the object here: its zeros and corner anchors are all overwritten
    // below. Without a parent the rectangle goes directly under the canvas.
    RectTransform& Add(const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position,
                       Vector2 size, platform::GameObject* parent = nullptr) {
        RectTransform& rect = MakeRect(engine(), parent ? *parent : Root(), name, 0, 0, 0, 0);
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.pivot = pivot;
        rect.anchoredPosition = position;
        rect.sizeDelta = size;
        return rect;
    }
    // Makes equal children, all at the parent's lower-left corner, so any spread seen later comes
    // from the layout group. The vector keeps creation order, which is the order the groups place
    // them in.
    std::vector<RectTransform*> Children(platform::GameObject& parent, int count, Vector2 size) {
        std::vector<RectTransform*> children;
        for (int i = 0; i < count; ++i)
            children.push_back(&MakeRect(engine(), parent, "Child", 0, 0, size.x, size.y));
        return children;
    }
    platform::Canvas* canvas = nullptr;
};

TEST_F(RectLayoutTest, AnchorsPivotsAndScalePlaceRectanglesInCanvasUnits) {
    // The anchor is the canvas centre (540, 960). Adding (100, 50) puts the pivot at (640, 1010),
    // and half the size back from there gives (540, 960).
    ExpectRect(Add("Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {200, 100}).CanvasRect(),
               {540, 960, 200, 100});
    // With the anchors at opposite corners the size is added to the span between them: 1080 - 40 =
    // 1040 and 1920 - 20 = 1900, centred, which leaves margins of 20 and 10.
    ExpectRect(Add("Stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}).CanvasRect(), {20, 10, 1040, 1900});
    // The pivot is the upper-right corner, so the rectangle extends left and down from (1070,
    // 1910): 1070 - 100 = 970 and 1910 - 50 = 1860.
    ExpectRect(Add("Corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}).CanvasRect(), {970, 1860, 100, 50});

    RectTransform& scaled = Add("Scaled", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // Scaling works around the pivot, here the centre: 400 becomes 800, and the left edge lands at
    // 540 - 400 = 140, the lower one at 960 - 400 = 560.
    scaled.transform().SetLocalScale({2, 2, 1});
    RectTransform& inside = Add("Inside", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, &scaled.gameObject());
    ExpectRect(scaled.CanvasRect(), {140, 560, 800, 800});
    // The parent's scale doubles the child on the canvas, while its own rect() below stays at the
    // unscaled 100.
    ExpectRect(inside.CanvasRect(), {140, 560, 200, 200});
    ExpectRect(inside.rect(), {0, 0, 100, 100});

    // An object without a RectTransform fills its parent.
    platform::GameObject& plain = engine().CreateObject("Plain", &scaled.transform());
    ExpectRect(platform::PlacementOf(plain).CanvasRect(), {140, 560, 800, 800});
    // On the 540 x 960 screen a canvas unit is half a pixel.
    ExpectRect(inside.ScreenRect(), {70, 280, 100, 100});
}

TEST_F(RectLayoutTest, TheCanvasScalesFromTheReferenceScreen) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // The scale blends width / 1080 and height / 1920. Match 0 takes the first and 1 the second;
    // 0.5 takes their geometric mean, so 1080 x 960 with ratios 1 and 0.5 gives the square root of
    // 0.5, about 0.707.
    for (const Case c : {Case{1080, 1920, 0.5f, 1.0f}, Case{540, 960, 0.0f, 0.5f}, Case{540, 960, 1.0f, 0.5f},
                         Case{1080, 960, 0.0f, 1.0f}, Case{1080, 960, 1.0f, 0.5f},
                         Case{1080, 960, 0.5f, std::sqrt(0.5f)}, Case{2160, 1920, 0.5f, std::sqrt(2.0f)}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        platform::Screen::SetSize(c.width, c.height);
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f);
        // The canvas size is the screen divided by the scale, so 540 pixels at 0.5 are 1080 units.
        EXPECT_NEAR(canvas->size().x, static_cast<float>(c.width) / c.scale, 1e-2f);
        EXPECT_NEAR(canvas->size().y, static_cast<float>(c.height) / c.scale, 1e-2f);
    }
    // Both ratios are zero here, yet the scale must stay positive, because the size comes from
    // dividing by it.
    platform::Screen::SetSize(0, 0);
    EXPECT_GT(canvas->scaleFactor(), 0.0f) << "an empty screen must not divide by zero";
    EXPECT_EQ(canvas->size(), Vector2(0.0f));
}

TEST_F(RectLayoutTest, RowsPackExpandOrShareTheirLength) {
    struct Case {
        const char* name;
        TextAnchor alignment;
        bool control, expand;
        std::vector<Rect> expected;
    };
    // Padding leaves 980 x 160. Packed children need 3 x 100 + 2 x 10 = 320, so centring starts at
    // 10 + (980 - 320) / 2 = 340. Controlled children share (980 - 20) / 3 = 320 each. Expanded
    // slots are also 320 wide, but the children keep their 100 and are centred: 10 + (320 - 100) /
    // 2 = 120.
    const std::vector<Case> cases = {
        {"packed, centred", TextAnchor::MiddleCenter, false, false,
         {{340, 75, 100, 50}, {450, 75, 100, 50}, {560, 75, 100, 50}}},
        {"packed, upper left", TextAnchor::UpperLeft, false, false,
         {{10, 130, 100, 50}, {120, 130, 100, 50}, {230, 130, 100, 50}}},
        {"controlled size", TextAnchor::UpperLeft, true, false,
         {{10, 20, 320, 160}, {340, 20, 320, 160}, {670, 20, 320, 160}}},
        {"expanded slots, centred", TextAnchor::MiddleCenter, false, true,
         {{120, 75, 100, 50}, {450, 75, 100, 50}, {780, 75, 100, 50}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& row = MakeRect(engine(), Root(), "Row", 0, 0, 1000, 200);
        auto group = row.gameObject().AddComponent<platform::HorizontalLayoutGroup>();
        group->padding = {10, 10, 20, 20};
        group->spacing = 10;
        group->childAlignment = c.alignment;
        group->childControlWidth = group->childControlHeight = c.control;
        group->childForceExpandWidth = c.expand;
        const auto children = Children(row.gameObject(), 3, {100, 50});
        // Places the children now, so the checks need no frame.
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
        for (std::size_t i = 0; i < children.size(); ++i) ExpectRect(children[i]->CanvasRect(), c.expected[i]);
        // Removes the row with its children before the next case builds its own; the pointers in
        // `children` must not be used after this.
        engine().DestroyImmediate(row.gameObject());
    }
}

TEST_F(RectLayoutTest, ColumnsRunTopToBottomAndSkipInactiveChildren) {
    RectTransform& column = MakeRect(engine(), Root(), "Column", 0, 0, 200, 1000);
    auto group = column.gameObject().AddComponent<platform::VerticalLayoutGroup>();
    group->spacing = 10;
    const auto children = Children(column.gameObject(), 3, {50, 100});
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // Placement starts at the top, and y points up: 1000 - 100 = 900, then each next child is 110
    // lower, its height plus the spacing.
    ExpectRect(children[0]->CanvasRect(), {0, 900, 50, 100});
    ExpectRect(children[1]->CanvasRect(), {0, 790, 50, 100});
    ExpectRect(children[2]->CanvasRect(), {0, 680, 50, 100});

    group->childAlignment = TextAnchor::LowerRight;
    // The inactive child gives up its slot and its spacing. The other two take 100 + 10 + 100 =
    // 210, stacked from the bottom, so the first ends at 110 and the last at 0, with x at 200 - 50
    // = 150.
    children[1]->gameObject().SetActive(false);
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    ExpectRect(children[0]->CanvasRect(), {150, 110, 50, 100});
    ExpectRect(children[2]->CanvasRect(), {150, 0, 50, 100});
}

TEST_F(RectLayoutTest, GridsFillRowsOrColumnsFromTheirStartCorner) {
    struct Case {
        const char* name;
        GridLayoutGroup::Constraint constraint;
        GridLayoutGroup::Corner corner;
        GridLayoutGroup::Axis axis;
        std::vector<Vector2> corners;  // lower-left corners of the five cells
    };
    using G = GridLayoutGroup;
    // In a width of 350 three cells fit (3 x 100 + 2 x 10 = 320), but a fourth would need 430. Two
    // columns of five cells make three rows, a block of 210 x 320 at the grid's upper left;
    // filling starts at its lower right (110, 680), goes up, then moves to the left column. The
    // fixed single row runs past the grid's width, to 540.
    const std::vector<Case> cases = {
        {"three fit a row, from the upper left", G::Constraint::Flexible, G::Corner::UpperLeft, G::Axis::Horizontal,
         {{0, 900}, {110, 900}, {220, 900}, {0, 790}, {110, 790}}},
        {"two columns, down from the lower right", G::Constraint::FixedColumnCount, G::Corner::LowerRight,
         G::Axis::Vertical, {{110, 680}, {110, 790}, {110, 900}, {0, 680}, {0, 790}}},
        {"one row", G::Constraint::FixedRowCount, G::Corner::UpperLeft, G::Axis::Horizontal,
         {{0, 900}, {110, 900}, {220, 900}, {330, 900}, {440, 900}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& grid = MakeRect(engine(), Root(), "Grid", 0, 0, 350, 1000);
        auto group = grid.gameObject().AddComponent<GridLayoutGroup>();
        group->spacing = {10, 10};
        group->constraint = c.constraint;
        // The flexible case also gets 2 here, yet places three cells in a row, so the count does
        // not bind it.
        group->constraintCount = c.constraint == G::Constraint::FixedRowCount ? 1 : 2;
        group->startCorner = c.corner;
        group->startAxis = c.axis;
        // The tiny size shows that the grid sets it: each child is expected to end up as a 100 x
        // 100 cell.
        const auto children = Children(grid.gameObject(), 5, {1, 1});
        platform::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
        for (std::size_t i = 0; i < children.size(); ++i)
            ExpectRect(children[i]->CanvasRect(), {c.corners[i].x, c.corners[i].y, 100, 100});
        engine().DestroyImmediate(grid.gameObject());
    }
}

TEST_F(RectLayoutTest, LayoutWaitsForTheFrameUnlessForced) {
    RectTransform& row = MakeRect(engine(), Root(), "Row", 0, 0, 1000, 200);
    row.gameObject().AddComponent<platform::HorizontalLayoutGroup>();
    // Starts at x = 500, away from where the group will put it, so a move to 0 proves that the
    // layout ran.
    RectTransform& first = MakeRect(engine(), row.gameObject(), "First", 500, 0, 100, 200);
    Step();
    ExpectRect(first.CanvasRect(), {0, 0, 100, 200});

    RectTransform& second = MakeRect(engine(), row.gameObject(), "Second", 500, 0, 100, 200);
    // Adding a child moves nothing by itself: it keeps the 500 it was made with until the rebuild
    // below.
    EXPECT_FLOAT_EQ(second.CanvasRect().x, 500) << "not laid out before the frame";
    platform::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Directly after the first child, which is 100 wide, as no spacing was set.
    EXPECT_FLOAT_EQ(second.CanvasRect().x, 100);
}

}  // namespace
