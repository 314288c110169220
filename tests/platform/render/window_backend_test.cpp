// A windowed run through SDL2 (its offscreen video driver with EGL, so no display is needed): the window draws
// the same frame as a headless run, mouse events become the pointer with y up, a click shorter than a frame is
// not lost, and closing the window ends the run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/screen.h"
#include "platform/render/backend.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/screenshot.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"

// The GL driver (Mesa's *_dri.so) keeps a few buffers of window contexts until the process ends: the leak
// checker of sanitizer builds is told they are the driver's.
extern "C" const char* __lsan_default_suppressions() { return "leak:_dri.so\n"; }

namespace {

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::EngineOptions options;
        options.headless = false;
        options.windowWidth = 360;
        options.windowHeight = 640;
        options.dataDirectory = m_Data.Path();
        try {
            m_Engine = std::make_unique<platform::Engine>(std::move(options));
        } catch (const platform::NotSupportedException& error) {
            GTEST_SKIP() << "no window here: " << error.what();
        }
    }
    void TearDown() override { m_Engine.reset(); }

    static void PushMouseButton(bool down, int x, int y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    gripling::test::TemporaryDirectory m_Data;
    std::unique_ptr<platform::Engine> m_Engine;
};

TEST_F(WindowBackendTest, TheWindowSetsTheScreenAndDrawsEveryFrame) {
    ASSERT_NE(m_Engine->Service<platform::RenderDevice>().Window(), nullptr);
    EXPECT_EQ(platform::Screen::Width(), 360);
    EXPECT_EQ(platform::Screen::Height(), 640);
    auto& camera = m_Engine->CreateObject("Camera");
    camera.AddComponent<platform::Camera>()->SetClearFlags(platform::CameraClearFlags::SolidColor);
    camera.GetComponent<platform::Camera>()->SetBackgroundColor({1, 0, 0, 1});
    EXPECT_TRUE(m_Engine->Frame());
    const auto image = platform::CaptureScreenshot();
    EXPECT_EQ(image.width, 360);
    EXPECT_EQ(image.At(180, 320).r, 255);
    EXPECT_EQ(image.At(180, 320).g, 0);
}

TEST_F(WindowBackendTest, MouseButtonsBecomeThePointerWithYUpOneTransitionAFrame) {
    auto& feed = platform::PointerFeed::Get();
    PushMouseButton(true, 100, 40);
    m_Engine->Frame();
    EXPECT_TRUE(feed.PressedThisFrame());
    EXPECT_EQ(feed.Current().position, platform::Vector2(100, 600)) << "640 - 40: counted from the bottom";

    // Up and down again within one frame: each edge still gets a frame of its own.
    PushMouseButton(false, 110, 50);
    PushMouseButton(true, 120, 60);
    m_Engine->Frame();
    EXPECT_TRUE(feed.ReleasedThisFrame());
    EXPECT_EQ(feed.Current().position, platform::Vector2(110, 590)) << "where it was let go";
    m_Engine->Frame();
    EXPECT_TRUE(feed.PressedThisFrame());
    EXPECT_EQ(feed.Current().position, platform::Vector2(120, 580));

    // An injected pointer speaks over the mouse.
    feed.Inject({false, {5, 5}});
    m_Engine->Frame();
    EXPECT_TRUE(feed.ReleasedThisFrame());
}

TEST_F(WindowBackendTest, ClosingTheWindowEndsTheRun) {
    EXPECT_TRUE(m_Engine->Frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(m_Engine->Frame());
}

}  // namespace
