// The input hub's gesture rules, driven through the scripted pointer as a player's finger would drive them.
#include <stdexcept>

#include <gtest/gtest.h>

#include "input/input_events.h"
#include "platform/content/type_builder.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "tests/input/input_test_fixture.h"

namespace {

using Input::InputEvents;
using Strings = std::vector<std::string>;

// A scene component that listens for clicks, to see what happens to subscribers destroyed with their scene.
class ClickListener : public platform::Component, public Input::IClick {
public:
    void OnClick(Input::InputInfo) override { ++clicks; }
    int clicks = 0;
};

class InputEventsTest : public gripling::test::InputTest {};

TEST_F(InputEventsTest, AStillPressAndReleaseIsAClick) {
    Load("Input");
    Press(gripling::test::kFree);
    EXPECT_TRUE(Take().empty()) << "a press alone sends nothing";
    Release();
    EXPECT_EQ(Take(), Strings{"click init=(300,500) last=(300,500)"});
    EXPECT_TRUE(log->clickedDuringClick);
    EXPECT_TRUE(InputEvents::isClicked()) << "for the rest of the frame";
    Step();
    // The flag lasts for the frame of the release, so code that polls it has to do so in that
    // frame.
    EXPECT_FALSE(InputEvents::isClicked());
}

TEST_F(InputEventsTest, AnyMoveStartsADragWithoutAThreshold) {
    Load("Input");
    Press({300, 500});
    MoveTo({305, 500});
    // One move sends both notifications in the same frame. Both carry the press point as the last
    // position, because it is the position before the move, not the one just reached.
    EXPECT_EQ(Take(), (Strings{"begin init=(300,500) last=(300,500)", "drag init=(300,500) last=(300,500)"}));
    EXPECT_TRUE(InputEvents::isDragging());
    Step();
    EXPECT_TRUE(Take().empty()) << "holding still sends nothing";
    MoveTo({310, 490});
    // Again the previous position: the finger is at (310,490), but the last one handled was
    // (305,500).
    EXPECT_EQ(Take(), Strings{"drag init=(300,500) last=(305,500)"});
    Release();
    EXPECT_EQ(Take(), Strings{"end init=(300,500) last=(310,490)"});
    EXPECT_FALSE(InputEvents::isDragging());
    EXPECT_FALSE(InputEvents::isClicked()) << "a drag is no click";
}

TEST_F(InputEventsTest, WithASmoothDragOfTenEveryThirdFourPixelStepIsHandled) {
    Load("InputSmooth");
    Press({100, 500});
    // Each entry is prefixed with the number of the step that caused it, so the comparison shows
    // when a drag was sent and not just that it was.
    Strings seen;
    for (int step = 1; step <= 6; ++step) {
        MoveTo({100.0f + 4.0f * static_cast<float>(step), 500});
        for (const auto& entry : Take()) seen.push_back(std::to_string(step) + ": " + entry);
    }
    // Distance is measured from the last handled position. Steps 1 and 2 are 4 and 8 pixels away
    // and are skipped; step 3 is 12 away, passes 10 and is taken at x = 112. Counting starts again
    // there, so step 6 at x = 124 is the next one.
    EXPECT_EQ(seen, (Strings{"3: begin init=(100,500) last=(100,500)", "3: drag init=(100,500) last=(100,500)",
                             "6: drag init=(100,500) last=(112,500)"}));
    Release();
    // Drops the end-drag entry so that the checks below start from an empty log.
    Take();

    // Exactly the threshold is not enough.
    Press({100, 500});
    MoveTo({110, 500});
    EXPECT_TRUE(Take().empty());
    MoveTo({110.5f, 500});
    // The skipped move to 110 was not taken as a new start: 110.5 is 10.5 from the press and sends
    // begin-drag and drag together.
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(InputEventsTest, APressThatMovesLessThanTheTapToleranceIsStillATap) {
    // 1.5 % of the screen's height: 14.4 pixels on 960, 28.8 on 1920.
    struct Case {
        int height;
        std::vector<platform::Vector2> moves;  // where the finger goes while held, from (300, 500)
        bool tap;
    };
    const Case cases[] = {
        {960, {{303, 502}, {298, 497}, {306, 505}}, true},  // a wobble of a few pixels
        {960, {{314, 500}}, true},                          // 14 pixels
        {960, {{315, 500}}, false},                         // 15 pixels: a drag
        {960, {{310, 500}, {300, 514.5f}}, false},          // 14.5 pixels from the press, not from the last move
        {1920, {{320, 500}}, true},                         // 20 pixels on a taller screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " pixels high, " << c.moves.size() << " moves");
        // Set before the load and the press, so the whole gesture is measured against one height.
        platform::Screen::SetSize(540, c.height);
        // The subscriber lists are static and outlast the scene, so each round clears them before
        // Load() subscribes the log; leftovers from the round before could write entries twice.
        gripling::test::GestureLog::UnsubscribeEveryone();
        Load("InputTapTolerance");
        Press({300, 500});
        for (const auto& at : c.moves) MoveTo(at);
        Release();
        const Strings seen = Take();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.back().rfind(c.tap ? "click" : "end", 0), 0u) << seen.back();
        // A tap leaves its click alone, while a drag leaves begin, drag and end. The small moves
        // before it must add nothing.
        EXPECT_EQ(seen.size(), c.tap ? 1u : 3u) << testing::PrintToString(seen);
    }
    // The screen size is shared state as well, so it is put back before going on.
    platform::Screen::SetSize(540, 960);
    // Once a drag has begun, every move is handled again (the smooth drag of 0).
    gripling::test::GestureLog::UnsubscribeEveryone();
    Load("InputTapTolerance");
    Press({300, 500});
    MoveTo({320, 500});
    Take();
    MoveTo({322, 500});
    // This move is 2 pixels, far below the 14.4 that a tap may wobble, so the tolerance no longer
    // applies once the drag runs.
    EXPECT_EQ(Take(), Strings{"drag init=(300,500) last=(320,500)"});
}

TEST_F(InputEventsTest, AReleaseOverTheUIIsNoClickButStillEndsADrag) {
    Load("Input");
    Press(gripling::test::kOverUI);  // pass-through: the press counts
    Release();
    // The press was tracked, but the release is tested against the UI as well, and there it
    // cancels the click.
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(InputEvents::isClicked());

    Press(gripling::test::kFree);
    MoveTo(gripling::test::kOverUI);
    Release();
    // The end-drag is sent even over the UI; without it subscribers would be left in the middle of
    // a drag.
    EXPECT_EQ(Take(), (Strings{"begin init=(300,500) last=(300,500)", "drag init=(300,500) last=(300,500)",
                               "end init=(300,500) last=(50,50)"}));
}

TEST_F(InputEventsTest, WithoutPassThroughAPressOverTheUIIsNotTracked) {
    Load("InputNoPassThrough");
    Press(gripling::test::kOverUI);
    // Leaving the UI while still holding does not start the gesture late: tracking is decided when
    // the press goes down.
    MoveTo(gripling::test::kFree);
    Release();
    EXPECT_TRUE(Take().empty());
    Press(gripling::test::kFree);
    Release();
    EXPECT_EQ(Take(), Strings{"click init=(300,500) last=(300,500)"});
}

TEST_F(InputEventsTest, AReleaseWhileInputIsOffIsNeverSeen) {
    Load("Input");
    Press({300, 500});
    MoveTo({320, 500});
    Take();
    // Switched off while the finger is down, so the hub misses the one frame in which the release
    // could be noticed.
    Input::ControllerInputs::s_EnableInputs = false;
    Release();
    Input::ControllerInputs::s_EnableInputs = true;
    Step(2);
    EXPECT_TRUE(Take().empty()) << "no end-drag";
    // Code that waits for isDragging() to turn false can wait long after the finger is up, as
    // stepping on does not clear it.
    EXPECT_TRUE(InputEvents::isDragging()) << "until the next press";
    Press({200, 200});
    EXPECT_FALSE(InputEvents::isDragging());
    Release();
    // The new press cleared the old drag, so this release counts as a click with its own start
    // point and no late end-drag for the earlier gesture.
    EXPECT_EQ(Take(), Strings{"click init=(200,200) last=(200,200)"});
}

TEST_F(InputEventsTest, InputStartsAsTheSceneSaysAndThenFollowsTheSwitch) {
    Load("InputDisabledAtStart");
    // Loading the scene writes the static switch, so a value set before the load would be
    // overwritten.
    EXPECT_FALSE(Input::ControllerInputs::s_EnableInputs);
    pointer->Tap(gripling::test::kFree);
    Step(2);
    EXPECT_TRUE(Take().empty());
    Input::ControllerInputs::s_EnableInputs = true;
    pointer->Tap(gripling::test::kFree);
    // Two steps let the scripted tap play both its press and its release.
    Step(2);
    EXPECT_EQ(Take().size(), 1u);
}

TEST_F(InputEventsTest, AFailingSubscriberStopsTheDeliveryAndTheHubsOwnStepAfterIt) {
    struct Failing final : Input::IBeginDrag {
        void OnBeginDrag(Input::InputInfo) override {
            if (fail) throw std::runtime_error("subscriber broke");
        }
        bool fail = true;
    };
    auto failing = std::make_shared<Failing>();
    // Subscribers are called in the order they subscribed, and Load() adds the log, so this one
    // has to come first for its exception to cut the log off.
    InputEvents::BeginDrag.Subscribe(platform::Ref<Input::IBeginDrag>(failing));  // before the log
    Load("Input");
    platform::log::Capture capture;
    Press({300, 500});
    MoveTo({310, 500});
    // The exception ends in the engine's log instead of reaching the test, so play goes on in the
    // next frame.
    EXPECT_TRUE(capture.Contains("subscriber broke"));
    EXPECT_TRUE(Take().empty()) << "later subscribers and the drag are skipped";
    EXPECT_FALSE(InputEvents::isDragging()) << "set only after begin-drag went through";
    failing->fail = false;
    MoveTo({320, 500});
    EXPECT_EQ(Take(), (Strings{"begin init=(300,500) last=(300,500)", "drag init=(300,500) last=(300,500)"}))
        << "the position was not taken, so the next hold begins the drag again";
}

TEST_F(InputEventsTest, SubscribersDestroyedWithTheirSceneAreSkippedThenDropped) {
    Load("Input");
    auto& object = engine().CreateObject("Listener");
    auto listener = object.AddComponent<ClickListener>();
    InputEvents::Click.Subscribe(listener.As<Input::IClick>());
    // Taken while the listener is still alive, so the two comparisons below do not depend on how
    // many others are subscribed.
    const std::size_t withListener = InputEvents::Click.Count();
    engine().Destroy(object);
    pointer->Tap(gripling::test::kFree);
    Step(2);
    // The dead listener sits in the same list as the log, and skipping it must not stop the log
    // from getting its click.
    EXPECT_EQ(Take().size(), 1u);
    EXPECT_EQ(InputEvents::Click.Count(), withListener) << "still listed until the hub is initialised again";
    // Loading the scene initialises a new hub, and that is when entries for destroyed subscribers
    // are removed.
    LoadScene("Input");
    EXPECT_EQ(InputEvents::Click.Count(), withListener - 1);
}

TEST_F(InputEventsTest, ATapOnAButtonThatHidesItsPanelIsNoGameClick) {
    Load("InputWithButton");
    // The panel is hidden, not destroyed, by the click, so this plain pointer stays valid for the
    // check below.
    platform::GameObject* panel = &engine().ActiveScene().FindRoot("Canvas")->transform().Find("Panel")->gameObject();
    pointer->Tap(gripling::test::kOverUI);
    Step(2);
    EXPECT_FALSE(panel->activeSelf()) << "the button was clicked";
    // This depends on order: the hub tests the release against the UI while the panel is still
    // showing. If the button hid it first, the same release would also count as a click in the
    // game.
    EXPECT_TRUE(Take().empty()) << "the hub saw the release land on the UI";
    pointer->Tap(gripling::test::kOverUI);
    Step(2);
    EXPECT_EQ(Take().size(), 1u) << "with the panel gone the same tap reaches the game";
}

TEST_F(InputEventsTest, ASceneWithoutItsRayCasterReportsItOnWaking) {
    // Opened before the load, because the message is logged while the scene wakes and the load
    // itself does not throw.
    platform::log::Capture capture;
    LoadScene("InputMissingRaycaster");
    EXPECT_TRUE(capture.Contains("NullReferenceException: Graphic Raycaster has null reference."))
        << testing::PrintToString(capture.Texts());
}

}  // namespace
