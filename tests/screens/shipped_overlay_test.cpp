// The shipped screen overlay (the MainCanvas template, shown by the Screens preview with its stand-in game flow):
// the level number and strip, the win and lose panels with buttons that reload the scene on the next level or
// the same one, and the settings whose audio switch is the shipped record 0 and mutes the mixer.
#include <string>

#include <gtest/gtest.h>

#include "framework/di/di_container.h"
#include "platform/audio/audio.h"
#include "platform/ui/text.h"
#include "screens/i_senser.h"
#include "screens/levels_progress.h"
#include "screens/level_info_ui.h"
#include "screens/panel.h"
#include "screens/senser_info.h"
#include "tests/screens/screens_test_support.h"
#include "tests/support/engine_fixture.h"

namespace {

class ShippedOverlayTest : public gripling::test::ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        StartEngine(GameContentPath());
        LoadScene("Screens");  // the preview starts on level 7
        Step();
    }
    // An object of the overlay by its path below the canvas ("Win/Card/Button"), or of the preview's controls.
    platform::GameObject& Overlay(const std::string& path) {
        platform::Transform* found = engine().ActiveScene().FindRoot("MainCanvas")->transform().Find(path);
        if (!found) throw std::runtime_error("no " + path);
        return found->gameObject();
    }
    platform::GameObject& Control(const std::string& name) {
        return engine().ActiveScene().FindRoot("Preview Controls")->transform().Find(name)->gameObject();
    }
    void Tap(platform::GameObject& button) { ScreensTest::Tap(button, 3); }
    bool Visible(const std::string& panel) { return Overlay(panel).GetComponent<Main::UI::Panel>()->isVisible(); }
    std::string LevelText() { return Overlay("Play/LevelBox/LevelLabel").GetComponent<platform::Text>()->text(); }
};

TEST_F(ShippedOverlayTest, ItShowsTheLevelAndItsStripAndItsButtonsPlayTheNextLevelOrTheSameAgain) {
    EXPECT_TRUE(Visible("Play"));
    EXPECT_EQ(LevelText(), "LEVEL 07");
    const auto& marks = Overlay("Menu/Strip").GetComponent<Main::UI::LevelsProgress>()->marks();
    ASSERT_EQ(marks.size(), 5u);
    EXPECT_EQ(marks[0]->levelText->text(), "6");
    EXPECT_TRUE(marks[0]->previousObject->activeSelf());
    EXPECT_TRUE(marks[1]->currentObject->activeSelf());

    Tap(Control("Win"));
    EXPECT_TRUE(Visible("Win"));
    EXPECT_FALSE(Visible("Play"));
    Tap(Overlay("Win/Card/Button"));
    EXPECT_TRUE(Visible("Play")) << "a new scene";
    EXPECT_EQ(LevelText(), "LEVEL 08");

    Tap(Control("Lose"));
    EXPECT_TRUE(Visible("Lose"));
    Tap(Overlay("Lose/Card/Button"));
    EXPECT_EQ(LevelText(), "LEVEL 08") << "a retry plays the same level";
    EXPECT_TRUE(Visible("Play"));

    Tap(Overlay("Play/Restart"));
    EXPECT_EQ(LevelText(), "LEVEL 08");
    EXPECT_TRUE(Visible("Play"));
}

TEST_F(ShippedOverlayTest, ItsSwitchesAreTheShippedRecordsAndTheAudioSwitchMutes) {
    const auto switches = Engine::DI::DIContainer::Bind<Engine::Senser::ISenser>();
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0].As<Engine::Senser::SenserInfo>()->GetKey(), "Senser.0") << "audio";
    EXPECT_EQ(switches[1].As<Engine::Senser::SenserInfo>()->GetKey(), "Senser.1") << "vibration";
    EXPECT_FALSE(platform::Audio::Muted());

    Tap(Overlay("Settings/Head"));
    ASSERT_TRUE(Overlay("Settings/Panel").activeSelf());
    Tap(Overlay("Settings/Panel/AudioOn"));
    EXPECT_FALSE(switches[0]->isEnable());
    EXPECT_TRUE(switches[1]->isEnable());
    EXPECT_TRUE(platform::Audio::Muted());
    EXPECT_TRUE(Overlay("Settings/Panel/AudioOff").activeSelf());

    Tap(Overlay("Settings/Panel/VibrateOn"));
    EXPECT_FALSE(switches[1]->isEnable());
    EXPECT_TRUE(platform::Audio::Muted()) << "the vibration switch leaves the sound alone";

    Tap(Overlay("Settings/Panel/AudioOff"));
    EXPECT_FALSE(platform::Audio::Muted());
    Tap(Overlay("Settings/Panel/Close"));
    EXPECT_FALSE(Overlay("Settings/Panel").activeSelf());
    EXPECT_TRUE(Overlay("Settings/Head").activeSelf());
}

}  // namespace
