// Buttons pressed through the pointer as a player would: taps, slides, the pressed look and wired handlers.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/sound.h"
#include "platform/content/asset_database.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/scripted_pointer.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/ui/click_counter.h"
#include "tests/platform/ui/ui_builder.h"
#include "tests/support/engine_fixture.h"

namespace {

// The designer wires the fixture's button to Count.
using gripling::test::ClickCounter;

using platform::Color;
using platform::Vector2;

// The button covers pixels (170..370, 430..530) of the 540 x 960 screen.
constexpr Vector2 kOnButton{270, 480};
// Ninety pixels right of and 40 above kOnButton, yet still inside the edges at 370 and 530, so a
// slide between the two never leaves the button.
constexpr Vector2 kAlsoOnButton{360, 520};
// In the same column as kOnButton but 170 pixels above the button's upper edge at 530.
constexpr Vector2 kOffButton{270, 700};

class ButtonTest : public gripling::test::EngineTest {
protected:
    // The constructor runs before SetUp, so the type is registered by the time the scene that
    // wires the button to it loads.
    ButtonTest() { ClickCounter::Register(); }
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(FixturePath("fixtures/buttons"));
        LoadScene("Buttons");
        pointer = &platform::UseScriptedPointer();
        button = engine().FindObjectOfType<platform::Button>().Get();
        counter = engine().FindObjectOfType<ClickCounter>().Get();
        image = button->GetComponent<platform::Image>().Get();
        // Added after the scene has loaded, so it runs after the wired handler. One click
        // therefore leaves two entries, "wired" and "code", and a count of 2 in the tests below
        // means exactly one click.
        button->onClick.AddListener([this] { counter->calls.push_back("code"); });
    }
    // Like MoveTo and Release, steps one frame after the input, so a test can check the outcome
    // straight after the call.
    void Press(Vector2 at) {
        pointer->Press(at);
        Step();
    }
    void MoveTo(Vector2 at) {
        pointer->MoveTo(at);
        Step();
    }
    void Release() {
        pointer->Release();
        Step();
    }

    platform::ScriptedPointer* pointer = nullptr;
    platform::Button* button = nullptr;
    ClickCounter* counter = nullptr;
    platform::Image* image = nullptr;
};

TEST_F(ButtonTest, ATapRunsTheWiredHandlersThenTheCodeListenersOnce) {
    Press(kOnButton);
    EXPECT_TRUE(counter->calls.empty()) << "the press alone does not click";
    MoveTo(kAlsoOnButton);
    Release();
    EXPECT_EQ(counter->calls, (std::vector<std::string>{"wired", "code"}));
    // More frames with the pointer up must not repeat the click.
    Step(3);
    EXPECT_EQ(counter->calls.size(), 2u);
}

TEST_F(ButtonTest, AClickPlaysTheButtonsSoundOrElseTheDefaultClick) {
    auto& assets = platform::AssetDatabase::Current();
    auto click = assets.Load<platform::Sound>(platform::Button::kDefaultClickSound);
    auto chime = assets.Load<platform::Sound>("SoundChime");
    // Read before the first press. Whatever the value is, finding it unchanged later shows that
    // the sound has not started.
    const double never = click->LastPlayed();
    Press(kOnButton);
    EXPECT_EQ(click->LastPlayed(), never) << "a press alone is silent";
    Release();
    // Exact equality works here because the clock has not moved since the single frame that
    // Release stepped.
    EXPECT_EQ(click->LastPlayed(), platform::Time::UnscaledTime()) << "the default click, in the click's frame";

    button->clickSound = chime;
    Step();
    const double clicked = click->LastPlayed();
    pointer->Tap(kOnButton);
    Step(2);
    // Equality with the current time places the click in the second of the two frames just
    // stepped.
    EXPECT_EQ(chime->LastPlayed(), platform::Time::UnscaledTime());
    EXPECT_EQ(click->LastPlayed(), clicked) << "its own sound instead of the default";
}

TEST_F(ButtonTest, ALabelInsideTheButtonPassesItsPressToTheButton) {
    // The label covers the whole button and lies in front of its image.
    const auto under = platform::UiSystem::Current().RaycastAll(kOnButton);
    // Stops the test here if nothing was hit, since front() on an empty vector is undefined.
    ASSERT_FALSE(under.empty());
    EXPECT_EQ(under.front().gameObject->Name(), "Label");
    pointer->Tap(kOnButton);
    Step(2);
    // The label is the front-most hit, yet the button behind it got the whole click, with both
    // handlers.
    EXPECT_EQ(counter->calls.size(), 2u);
}

TEST_F(ButtonTest, OnlyAPressAndReleaseBothOverTheButtonClickIt) {
    Press(kOnButton);
    MoveTo(kOffButton);
    Release();
    Press(kOffButton);
    MoveTo(kOnButton);
    Release();
    // One check covers both halves: pressed inside but released outside, then pressed outside but
    // released inside.
    EXPECT_TRUE(counter->calls.empty());
    // Sliding off and back on before the release is still a tap.
    Press(kOnButton);
    MoveTo(kOffButton);
    MoveTo(kOnButton);
    Release();
    EXPECT_EQ(counter->calls.size(), 2u);
}

TEST_F(ButtonTest, ShowsThePressedLookWhilePressedAndUnderThePointer) {
    const Color normal = button->normalColor;
    EXPECT_EQ(image->tint(), normal);
    Press(kOnButton);
    EXPECT_EQ(image->tint(), button->pressedColor);
    EXPECT_TRUE(button->isPressed());
    MoveTo(kOffButton);
    // The pointer is still held down here; leaving the button is enough to drop the pressed look,
    // and coming back restores it.
    EXPECT_EQ(image->tint(), normal);
    MoveTo(kOnButton);
    EXPECT_EQ(image->tint(), button->pressedColor);
    Release();
    EXPECT_EQ(image->tint(), normal);
    EXPECT_FALSE(button->isPressed());
    const Color drawn = image->DrawColor();
    // The tint multiplies the image's own colour instead of replacing it: 0.5 under a tint of 0.8
    // would draw as 0.4.
    EXPECT_FLOAT_EQ(drawn.b, image->color.b * normal.b);
}

TEST_F(ButtonTest, ANonInteractableButtonLooksDisabledAndIgnoresTaps) {
    button->SetInteractable(false);
    EXPECT_EQ(image->tint(), button->disabledColor);
    pointer->Tap(kOnButton);
    Step(2);
    // Calls the button directly, without a pointer, so the disabled state has to stop this path as
    // well as the tap.
    button->Click();
    EXPECT_TRUE(counter->calls.empty());
    button->SetInteractable(true);
    button->Click();
    EXPECT_EQ(counter->calls.size(), 2u);
}

TEST_F(ButtonTest, AnElementInFrontBlocksTheButtonUnlessItIsNoRaycastTarget) {
    // Created after the button under the same parent, so it lies in front. At half a pixel per
    // unit, 1080 x 1920 units span the 540 x 960 screen.
    auto& cover = gripling::test::MakeImage(engine(), button->gameObject().transform().parent()->gameObject(), "Cover",
                                            0, 0, 1080, 1920);
    pointer->Tap(kOnButton);
    Step(2);
    EXPECT_TRUE(counter->calls.empty());
    // The cover stays active and in front; only its part in ray casts ends, so the second tap
    // reaches the button.
    cover.raycastTarget = false;
    pointer->Tap(kOnButton);
    Step(2);
    EXPECT_EQ(counter->calls.size(), 2u);
}

TEST_F(ButtonTest, AFailingHandlerIsLoggedAndTheGameGoesOn) {
    // Added last, after the wired handler and the code listener, so both have already run when
    // this one throws.
    button->onClick.AddListener([] { throw std::runtime_error("handler broke"); });
    platform::log::Capture capture;
    pointer->Tap(kOnButton);
    Step(2);
    EXPECT_TRUE(capture.Contains("onClick")) << testing::PrintToString(capture.Texts());
    EXPECT_TRUE(capture.Contains("handler broke"));
    EXPECT_EQ(counter->calls.size(), 2u) << "handlers before the failing one ran";
    pointer->Tap(kOnButton);
    Step(2);
    // Two taps with two entries each. The listener that threw is still attached, and the second
    // tap still reaches the handlers before it.
    EXPECT_EQ(counter->calls.size(), 4u);
}

}  // namespace
