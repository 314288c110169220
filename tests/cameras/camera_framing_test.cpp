// The play area framed on every screen shape: a room 16 wide and 26 high, seen from 25 units away, shows wall
// to wall on portrait phones from 9:16 to 9:21, and whole in landscape windows.
#include <gtest/gtest.h>

#include "cameras/camera_framing.h"
#include "platform/core/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::Vector3;

class CameraFramingTest : public gripling::test::EngineTest {};

TEST_F(CameraFramingTest, TheAreaShowsWallToWallInPortraitAndWholeInLandscape) {
    struct Case {
        int width, height;
        bool portrait;
    };
    const Case cases[] = {
        {540, 960, true},   // 9:16, the default window
        {432, 936, true},   // 9:19.5
        {450, 1050, true},  // 9:21
        {1080, 1920, true},
        {960, 540, false},  // 16:9
        {1280, 1024, false},
    };
    for (const bool orthographic : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (orthographic ? ", orthographic" : ""));
            platform::Screen::SetSize(c.width, c.height);
            auto& object = engine().CreateObject("Main Camera");
            object.SetTag("MainCamera");
            object.transform().SetPosition(Vector3(0, 0, -25));
            auto camera = object.AddComponent<platform::Camera>();
            camera->SetOrthographic(orthographic);
            object.AddComponent<Engine::Camera::CameraFraming>()->SetArea(16, 26);
            Step();
            const auto left = camera->WorldToScreenPoint(Vector3(-8, 0, 0));
            const auto right = camera->WorldToScreenPoint(Vector3(8, 0, 0));
            const auto bottom = camera->WorldToScreenPoint(Vector3(0, -13, 0));
            const auto top = camera->WorldToScreenPoint(Vector3(0, 13, 0));
            const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
            if (c.portrait) {
                // The side walls' outer faces at the screen's edges; the height reaches past the top and bottom.
                EXPECT_NEAR(left.x, 0.0f, 0.5f);
                EXPECT_NEAR(right.x, w, 0.5f);
                EXPECT_GE(bottom.y, -0.5f);
                EXPECT_LE(top.y, h + 0.5f);
            } else {
                // The floor and ceiling at the bottom and top edges, the sides well inside.
                EXPECT_NEAR(bottom.y, 0.0f, 0.5f);
                EXPECT_NEAR(top.y, h, 0.5f);
                EXPECT_GT(left.x, 0.0f);
                EXPECT_LT(right.x, w);
            }
            engine().DestroyImmediate(object);
        }
    }
    platform::Screen::SetSize(540, 960);
}

}  // namespace
