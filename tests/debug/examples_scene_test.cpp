// The shipped Examples scene, played headless with the pointer where a player's finger would go: start the
// level, drag the cube onto a pad, fold out the settings, watch an ad, type into the field.
#include <gtest/gtest.h>

#include <map>

#include "apps/events_logger.h"
#include "cameras/camera_view.h"
#include "cameras/i_virtual_cameras_manager.h"
#include "debug/examples/examples_log_view.h"
#include "economy/i_coins_data.h"
#include "framework/di/di_container.h"
#include "framework/states/game_statue.h"
#include "levels/game_manager.h"
#include "levels/i_levels_data.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/device/text_input.h"
#include "platform/device/vibration.h"
#include "platform/input/scripted_pointer.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "screens/i_senser.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::DI::DIContainer;
using platform::Vector2;
using platform::Vector3;

class ExamplesSceneTest : public gripling::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Forget();
        StartEngine(GameContentPath());
        pointer = &platform::UseScriptedPointer();
        LoadScene("Examples");
        Step(2);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Forget();
    }
    static void Forget() {
        DIContainer::Clear<Engine::Senser::ISenser>();
        Engine::GameStatue<Engine::ILevelStarted>::UnsubscribeAll();
        Engine::GameStatue<Engine::ILevelCompleted>::UnsubscribeAll();
        Engine::GameStatue<Engine::ILevelFailed>::UnsubscribeAll();
    }

    platform::GameObject& Named(const std::string& name) {
        for (const auto& object : engine().ActiveScene().Objects())
            if (object->Name() == name && !object->IsDestroying()) return *object;
        throw std::runtime_error("no object " + name);
    }
    // The middle of a UI element, in pixels (y up).
    Vector2 CentreOf(const std::string& name) {
        const platform::Rect rect = Named(name).GetComponent<platform::RectTransform>()->ScreenRect();
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    void Tap(Vector2 at) {
        pointer->Tap(at);
        Step(3);
    }
    void TapButton(const std::string& name) { Tap(CentreOf(name)); }
    // Where a world point shows on the screen now.
    static Vector2 OnScreen(const Vector3& world) {
        const Vector3 point = platform::Camera::main()->WorldToScreenPoint(world);
        return {point.x, point.y};
    }
    // A finger down on the table in front of the pads, then slid over `steps` frames to above `target`.
    void DragTo(const Vector3& target, int steps = 20) {
        const Vector3 start(0, 0, -6.5f);
        pointer->Press(OnScreen(start));
        Step();
        for (int i = 1; i <= steps; ++i) {
            pointer->MoveTo(OnScreen(glm::mix(start, target, static_cast<float>(i) / static_cast<float>(steps))));
            Step();
        }
        pointer->Release();
        Step(2);
    }
    void StartLevel() {
        TapButton("Start");
        ASSERT_TRUE(GameManager::isPlaying());
        StepSeconds(1.0);  // the camera settles on the start view
    }
    std::string CurrentView() {
        auto view = DIContainer::GetAsSingle<Engine::Camera::IVirtualCamerasManager>()->GetCurrentCameraView();
        return view ? view->tag() : std::string("none");
    }
    int Coins() { return DIContainer::GetAsSingle<Engine::Coin::ICoinsData>()->totalCoins(); }
    Engine::Senser::ISenser& VibrationSwitch() {
        return dynamic_cast<Engine::Senser::ISenser&>(platform::AssetDatabase::Current().LoadAsset("VibrationSwitch"));
    }
    bool LogShows(const std::string& text) {
        for (const std::string& line : Named("Overlay").GetComponent<Examples::ExamplesLogView>()->Lines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    platform::ScriptedPointer* pointer = nullptr;
};

TEST_F(ExamplesSceneTest, DraggingTheCubeOntoThePadsWinsOrLosesTheLevel) {
    struct Case {
        const char* pad;
        Vector3 at;
        bool won;
        int coins;         // the wallet keeps its coins across the reload
        const char* view;  // the camera after the ending
    };
    // 300 coins at first: the loss asks for 500 and is refused, the win then pays 1000.
    const Case cases[] = {{"LosePad", {-3.5f, 0, -3.5f}, false, 300, "Lose"},
                          {"WinPad", {3.5f, 0, -3.5f}, true, 1300, "OnStart"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pad);
        if (GameManager::isStarted()) {  // the second case plays the scene again
            TapButton("Reload");
            Step(2);
        }
        EXPECT_EQ(CurrentView(), "Default");
        EXPECT_FALSE(Named("Cube").activeSelf());
        const Vector3 before = platform::Camera::main()->transform().position();
        StartLevel();
        EXPECT_EQ(CurrentView(), "OnStart");
        EXPECT_GT(glm::distance(platform::Camera::main()->transform().position(), before), 1.0f);  // it moved
        const int vibrations = platform::Vibration::Current().CallCount();
        DragTo(c.at);
        EXPECT_EQ(GameManager::isCompleted(), c.won);
        EXPECT_EQ(GameManager::isFailed(), !c.won);
        // The ending comes as the cube gets within 3 units of the pad, and turns input off: the release is not
        // heard, so the cube stays shown where it was.
        const float reach = glm::distance(Named("Cube").transform().position(), c.at);
        EXPECT_LT(reach, 3.0f);
        EXPECT_GT(reach, 2.5f);
        EXPECT_TRUE(Named("Cube").activeSelf());
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_EQ(platform::Vibration::Current().CallCount() - vibrations, c.won ? 1 : 0);
        StepSeconds(1.0);
        EXPECT_EQ(CurrentView(), c.view);
        EXPECT_TRUE(LogShows("TotalCoins: " + std::to_string(c.coins)));
    }
}

TEST_F(ExamplesSceneTest, TheVibrationSwitchOfTheSettingsSilencesTheWin) {
    ASSERT_TRUE(VibrationSwitch().isEnable());
    TapButton("Settings Head");
    ASSERT_TRUE(Named("Settings Panel").activeSelf());
    TapButton("Vibration On");
    EXPECT_FALSE(VibrationSwitch().isEnable());
    EXPECT_TRUE(Named("Vibration Off").activeSelf());
    EXPECT_FALSE(Named("Vibration On").activeSelf());
    TapButton("Close");
    StartLevel();
    const int vibrations = platform::Vibration::Current().CallCount();
    DragTo({3.5f, 0, -3.5f});
    ASSERT_TRUE(GameManager::isCompleted());
    EXPECT_EQ(platform::Vibration::Current().CallCount(), vibrations);
}

TEST_F(ExamplesSceneTest, TheButtonsReachTheirSamples) {
    TapButton("Execute");
    EXPECT_TRUE(LogShows("Is Executed..."));

    StartLevel();
    Tap(OnScreen({3.5f, -0.45f, -3.5f}));  // a tap on the win pad names its box
    EXPECT_TRUE(LogShows("Hit: WinPad"));

    TapButton("Field");
    platform::TextInput::Get().Type("Hello");
    Step();
    TapButton("Send Field");
    EXPECT_TRUE(LogShows("Event name: Hello"));
    TapButton("Send Named");
    EXPECT_TRUE(LogShows("progression: Examples"));
}

TEST_F(ExamplesSceneTest, ExecutorsDropAPebbleEveryTwoAndAHalfSecondsThatGoesThreeSecondsLater) {
    struct Seen {
        std::int64_t first, last;
        float firstHeight, highest;
    };
    std::map<std::uint64_t, Seen> pebbles;
    const std::int64_t start = platform::Time::FrameCount();
    for (int frame = 0; frame < 660; ++frame) {  // eleven seconds
        Step();
        for (const auto& object : engine().ActiveScene().Objects()) {
            if (object->Name() != "Pebble" || object->IsDestroying()) continue;
            const float height = object->transform().position().y;
            auto [entry, added] = pebbles.try_emplace(object->InstanceId(), Seen{platform::Time::FrameCount(), 0, height, height});
            entry->second.last = platform::Time::FrameCount();
            entry->second.highest = std::max(entry->second.highest, height);
        }
    }
    // One every 150 frames (2.5 s) from the scene's first frame, frame 1: frames 151, 301, 451 and 601.
    ASSERT_EQ(pebbles.size(), 4u);
    std::int64_t previous = 1;
    for (const auto& [id, seen] : pebbles) {
        EXPECT_NEAR(static_cast<double>(seen.first - previous), 150.0, 1.0);
        previous = seen.first;
        if (seen.first + 180 < start + 660) {
            EXPECT_NEAR(static_cast<double>(seen.last - seen.first), 180.0, 1.0);
        }
        EXPECT_GT(seen.highest, seen.firstHeight + 0.5f);  // pushed up as it appeared
    }
}

TEST_F(ExamplesSceneTest, ACompletedRewardedVideoWritesIntoTheField) {
    TapButton("Rewarded");
    // The simulator's "Completed" button: (W / 2 - 75 ws, 20 hs, 250 ws, 100 hs) from the top left, on a
    // 540 x 960 screen half the reference size.
    Tap({270 - 37.5f + 62.5f, 960 - (10 + 25)});
    EXPECT_EQ(Named("Field").GetComponent<platform::InputField>()->text(), "OnCompletedRewardedVideo");
}

}  // namespace
