// The UI ray caster: which elements lie under a screen point, front-most first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/ui_builder.h"
#include "tests/support/engine_fixture.h"

namespace {

using gripling::test::MakeCanvas;
using gripling::test::MakeImage;
using platform::Vector2;

// Reduces hits to object names in their given order, so one comparison checks both content and
// order. A result whose object reference is empty becomes "(gone)" instead of being dereferenced.
std::vector<std::string> Names(const std::vector<platform::UiRaycastResult>& results) {
    std::vector<std::string> names;
    for (const auto& result : results) names.push_back(result.gameObject ? result.gameObject->Name() : "(gone)");
    return names;
}

class GraphicRaycasterTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine();
        canvas = &MakeCanvas(engine());
        raycaster = canvas->GetComponent<platform::GraphicRaycaster>().Get();
        // Three stacked squares over canvas (0..400); the middle one has a child of its own on top of it.
        back = &MakeImage(engine(), canvas->gameObject(), "Back", 0, 0, 400, 400);
        // Made after Back under the same parent, so it lies in front of it: later siblings cover
        // earlier ones.
        middle = &MakeImage(engine(), canvas->gameObject(), "Middle", 0, 0, 400, 400);
        // A child lies in front of its parent but still behind the parent's later siblings, so the
        // full order from the back is Back, Middle, Inner, Front.
        inner = &MakeImage(engine(), middle->gameObject(), "Inner", 0, 0, 100, 100);
        front = &MakeImage(engine(), canvas->gameObject(), "Front", 200, 200, 200, 200);
    }
    // Screen pixels are canvas units / 2 on the default screen.
    std::vector<std::string> At(Vector2 canvasPoint) const { return Names(raycaster->Raycast(canvasPoint * 0.5f)); }

    platform::Canvas* canvas = nullptr;
    platform::GraphicRaycaster* raycaster = nullptr;
    platform::Image *back = nullptr, *middle = nullptr, *inner = nullptr, *front = nullptr;
};

TEST_F(GraphicRaycasterTest, ListsTheElementsUnderAPointFrontMostFirst) {
    // Becomes pixel (25, 25). Front starts at 200, so it is not hit, while Inner reaches to 100
    // and is.
    EXPECT_EQ(At({50, 50}), (std::vector<std::string>{"Inner", "Middle", "Back"}));
    EXPECT_EQ(At({300, 300}), (std::vector<std::string>{"Front", "Middle", "Back"}));
    EXPECT_EQ(At({150, 150}), (std::vector<std::string>{"Middle", "Back"}));
    EXPECT_TRUE(At({500, 500}).empty());
    // Edges: the lower-left edge is inside, the upper-right one outside.
    EXPECT_EQ(At({0, 0}).size(), 3u);
    // Back and Middle span 0 up to but not including 400, so x = 400 misses both, although y = 100
    // is within them.
    EXPECT_EQ(At({400, 100}).size(), 0u);

    // Passes pixels straight to the ray caster; this is the canvas point (50, 50) again.
    const auto results = raycaster->Raycast(Vector2(25, 25));
    ASSERT_EQ(results.size(), 3u);
    // A larger depth means nearer to the front.
    EXPECT_GT(results[0].depth, results[1].depth);
    EXPECT_EQ(results[0].graphic.Get(), inner);
}

TEST_F(GraphicRaycasterTest, SkipsGraphicsThatAreNotTargetsDisabledOrInactive) {
    middle->raycastTarget = false;
    EXPECT_EQ(At({50, 50}), (std::vector<std::string>{"Inner", "Back"})) << "its child is still a target";
    middle->raycastTarget = true;

    // Switches off only the graphic, while its object stays active; that alone takes it out of the
    // results.
    front->SetEnabled(false);
    EXPECT_EQ(At({300, 300}), (std::vector<std::string>{"Middle", "Back"}));
    front->SetEnabled(true);

    middle->gameObject().SetActive(false);
    // Inner was not touched itself, but it drops out together with its parent.
    EXPECT_EQ(At({50, 50}), (std::vector<std::string>{"Back"})) << "an inactive object hides its children too";
    middle->gameObject().SetActive(true);

    canvas->SetEnabled(false);
    EXPECT_TRUE(At({50, 50}).empty());
}

TEST_F(GraphicRaycasterTest, TextLabelsAreTargetsToo) {
    // Fills Front exactly, at 200..400 on the canvas, so the point (300, 300) lies in the middle
    // of both.
    auto& label = gripling::test::MakeRect(engine(), front->gameObject(), "Label", 0, 0, 200, 200);
    label.gameObject().AddComponent<platform::Text>()->SetText("Play");
    EXPECT_EQ(At({300, 300}), (std::vector<std::string>{"Label", "Front", "Middle", "Back"}));
}

TEST_F(GraphicRaycasterTest, AcrossCanvasesTheHigherSortingOrderIsInFront) {
    platform::Canvas& overlay = MakeCanvas(engine(), "Overlay", 5);
    MakeImage(engine(), overlay.gameObject(), "Popup", 0, 0, 200, 200);
    // Shares order 0 with the fixture's canvas. The tie goes to the canvas created later, so
    // LaterSquare comes before Inner.
    platform::Canvas& later = MakeCanvas(engine(), "Later", 0);
    MakeImage(engine(), later.gameObject(), "LaterSquare", 0, 0, 200, 200);

    auto& ui = platform::UiSystem::Current();
    // These are pixels: (25, 25) is canvas point (50, 50), inside every square but Front. Hits
    // stay grouped by canvas, so Popup precedes all the others whatever its depth within its own
    // canvas.
    EXPECT_EQ(Names(ui.RaycastAll({25, 25})),
              (std::vector<std::string>{"Popup", "LaterSquare", "Inner", "Middle", "Back"}));
    // Takes effect on the next ray cast without a frame in between.
    overlay.sortingOrder = -1;
    EXPECT_EQ(Names(ui.RaycastAll({25, 25})),
              (std::vector<std::string>{"LaterSquare", "Inner", "Middle", "Back", "Popup"}));
    // Drawing follows the same order, back to front.
    const auto roots = ui.RootCanvases();
    ASSERT_EQ(roots.size(), 3u);
    // Order -1 comes first, then the two canvases of order 0 in the order they were created.
    EXPECT_EQ(roots[0], &overlay);
    EXPECT_EQ(roots[1], canvas);
    EXPECT_EQ(roots[2], &later);
}

}  // namespace
