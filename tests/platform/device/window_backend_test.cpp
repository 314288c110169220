// A windowed run through SDL2 (its offscreen video driver with EGL, so no display is needed): the window draws
// the same frame as a headless run, mouse events become the pointer with y up, a click shorter than a frame is
// not lost, closing the window ends the run, and the audio device (SDL's dummy driver) pulls the mix from its
// own thread. Without a display (and no video driver named) the window is refused with one line.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/game_libraries.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/engine_startup.h"
#include "platform/core/screen.h"
#include "platform/device/backend.h"
#include "platform/render/camera.h"
#include "platform/render/render_device.h"
#include "platform/render/screenshot.h"
#include "platform/scene/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/engine_fixture.h"

namespace {

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that consumes samples at its rate, without speakers
        platform::EngineOptions options;
        options.headless = false;
        options.windowWidth = 360;
        options.windowHeight = 640;
        options.dataDirectory = m_Data.Path();
        options.contentDirectory = GRIPLING_CONTENT_DIR;
        try {
            m_Engine = platform::StartEngine(std::move(options), gripling::GameLibraries());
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

    // A finger at a point of the window in pixels from the top left (SDL's touch coordinates are 0 to 1).
    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x / static_cast<float>(platform::Screen::Width());
        event.tfinger.y = y / static_cast<float>(platform::Screen::Height());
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

TEST_F(WindowBackendTest, TheAudioDevicePullsTheMixFromItsOwnThread) {
    platform::AudioSystem& audio = *platform::AudioSystem::Find();
    EXPECT_FALSE(audio.StartCapture()) << "the device plays the samples; nothing is kept";
    ASSERT_NE(platform::Audio::Play("SoundWin"), 0u);  // 1.8 s long
    EXPECT_TRUE(m_Engine->Frame());  // publishes the play
    bool heard = false;
    for (int wait = 0; wait < 100 && !heard; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        heard = audio.GetMixer().ActiveVoices() == 1;
    }
    EXPECT_TRUE(heard) << "the device's thread took the command and mixes the voice";
    // The engine ends while the device is playing: the device stops before the mixer goes.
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

TEST_F(WindowBackendTest, TheFirstFingerIsThePointerAndOtherFingersAreIgnored) {
    auto& feed = platform::PointerFeed::Get();
    PushFinger(SDL_FINGERDOWN, 7, 90, 160);
    PushFinger(SDL_FINGERDOWN, 8, 300, 600);  // a second finger does not steal the pointer
    m_Engine->Frame();
    EXPECT_TRUE(feed.PressedThisFrame());
    EXPECT_EQ(feed.Current().position, platform::Vector2(90, 480));
    PushFinger(SDL_FINGERUP, 8, 300, 600);
    m_Engine->Frame();
    EXPECT_TRUE(feed.Current().primaryDown);
    PushFinger(SDL_FINGERUP, 7, 90, 160);
    m_Engine->Frame();
    EXPECT_TRUE(feed.ReleasedThisFrame());
}

// The showcase's button, pressed in the window once with the mouse and once with a finger, fills its bar.
TEST_F(WindowBackendTest, MouseAndFingerBothPressAButtonInTheWindow) {
    m_Engine->LoadSceneNow("Showcase");
    m_Engine->Frame();
    auto& scene = m_Engine->ActiveScene();
    auto* canvas = scene.FindRoot("Canvas");
    ASSERT_NE(canvas, nullptr);
    auto button = canvas->transform().Find("Play Button")->gameObject().GetComponent<platform::RectTransform>();
    auto bar = canvas->transform().Find("Progress")->gameObject().GetComponent<platform::Image>();
    const platform::Rect rect = button->ScreenRect();  // pixels from the bottom left
    const int x = static_cast<int>(rect.x + rect.width / 2);
    const int yFromTop = platform::Screen::Height() - static_cast<int>(rect.y + rect.height / 2);
    struct Press {
        const char* device;
        std::function<void(bool)> push;
    };
    const Press presses[] = {
        {"mouse", [&](bool down) { PushMouseButton(down, x, yFromTop); }},
        {"finger", [&](bool down) {
             PushFinger(down ? SDL_FINGERDOWN : SDL_FINGERUP, 3, static_cast<float>(x), static_cast<float>(yFromTop));
         }},
    };
    for (const auto& press : presses) {
        SCOPED_TRACE(press.device);
        bar->SetFillAmount(0.25f);
        press.push(true);
        m_Engine->Frame();
        press.push(false);
        m_Engine->Frame();
        m_Engine->Frame();
        EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f);
    }
}

// The environment of the test, put back when it ends.
class EnvironmentScope {
public:
    explicit EnvironmentScope(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            m_Saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~EnvironmentScope() {
        for (const auto& [name, value] : m_Saved)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_Saved;
};

TEST(WindowWithoutDisplayTest, IsRefusedWithOneLineInsteadOfDrawingNowhere) {
    EnvironmentScope scope({"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    gripling::test::TemporaryDirectory data;
    platform::EngineOptions options;
    options.headless = false;
    options.dataDirectory = data.Path();
    options.contentDirectory = GRIPLING_CONTENT_DIR;
    try {
        auto engine = platform::StartEngine(std::move(options), gripling::GameLibraries());
        FAIL() << "a window was made without a display";
    } catch (const platform::NotSupportedException& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("no display: ", 0), 0u) << message;
        EXPECT_EQ(message.find('\n'), std::string::npos);
    }
    EXPECT_FALSE(platform::Engine::HasCurrent());
}

}  // namespace
