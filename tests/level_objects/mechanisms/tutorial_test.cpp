// The first level's tutorial with the game's marker template: the marker waits at each point until a limb
// touches it and glides on, pulsing all the while; after the last point the tutorial switches off and is
// stored as seen, and it never shows again: not after a reload, a new run or in another level.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/character_destroyer.h"
#include "level_objects/tutorial/start_game_tutorial.h"
#include "level_objects/tutorial/tutorial_step_object.h"
#include "platform/physics/collider.h"
#include "platform/save/save_store.h"
#include "platform/scene/transform.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using Main::Control::Tutorial::StartGameTutorial;
using Main::Control::Tutorial::TutorialStepObject;
using platform::Vector3;

// The fixture's points.
const Vector3 kPoints[] = {{4.5f, 0, 0}, {-4.5f, 0, 0}, {0, 5, 0}};

class TutorialTest : public LevelObjectsTest {
protected:
    platform::GameObject& Marker() { return Named("Marker"); }
    bool MarkerTouchable() { return Marker().GetComponent<platform::Collider>()->Enabled(); }
    // The seen flag as stored on the device: one boolean under "LevelPassed" in data/System.BooleanLevelPassed.json.
    std::filesystem::path FlagFile() { return DataDirectory() / "data" / "System.BooleanLevelPassed.json"; }
    std::optional<bool> StoredFlag() {
        if (!std::filesystem::exists(FlagFile())) return std::nullopt;
        auto stored = platform::SaveStore::Current().LoadJson("LevelPassed", FlagFile());
        if (!stored || !stored->is_boolean()) return std::nullopt;
        return stored->get<bool>();
    }
    // A limb (the hand on that side) held on the point, then taken back off it.
    void Touch(const Vector3& point) {
        const int index = point.x >= 0 ? 0 : 1;
        WalkLimbTo(index, point);
        WalkLimbTo(index, point + Vector3(0, -2.5f, 0));
    }
};

TEST_F(TutorialTest, TheMarkerGoesPointByPointThenTheTutorialEndsStoredAsSeen) {
    Open("Tutorial");
    auto& tutorial = Component<StartGameTutorial>("Tutorial");
    EXPECT_FALSE(StoredFlag().has_value()) << "a fresh device";
    StepSeconds(1.05);
    EXPECT_EQ(Marker().transform().position(), kPoints[0]);
    EXPECT_TRUE(MarkerTouchable());

    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        const int index = kPoints[step].x >= 0 ? 0 : 1;  // the hand on the point's side
        WalkLimbTo(index, kPoints[step]);
        EXPECT_EQ(tutorial.Index(), step + 1);
        if (step == 2) break;
        EXPECT_TRUE(Named("Tutorial").activeSelf());
        EXPECT_FALSE(MarkerTouchable()) << "off while it glides";
        WalkLimbTo(index, kPoints[step] + Vector3(0, -2.5f, 0));
        StepSeconds(1.0);  // a glide lasts a second
        EXPECT_EQ(Marker().transform().position(), kPoints[step + 1]);
        EXPECT_TRUE(MarkerTouchable()) << "on again when it arrives";
    }
    EXPECT_FALSE(Named("Tutorial").activeSelf());
    EXPECT_FALSE(Marker().activeSelf());
    EXPECT_EQ(StoredFlag(), std::optional<bool>(true));
}

TEST_F(TutorialTest, WhileItGlidesATouchIsNoStepAndThePulseGoesOn) {
    Open("Tutorial");
    StepSeconds(1.05);
    WalkLimbTo(0, kPoints[0]);
    const double touched = platform::Time::GameTime();
    platform::Transform& pulse = *Marker().transform().Find("Pulse");
    float smallest = 1, largest = 0;
    bool caught = false;
    while (platform::Time::GameTime() < touched + 0.95) {
        Step();
        smallest = std::min(smallest, pulse.localScale().x);
        largest = std::max(largest, pulse.localScale().x);
        if (!caught && platform::Time::GameTime() >= touched + 0.4) {
            // The other hand put right on the gliding marker.
            leg(1).transform().SetPosition(Marker().transform().position());
            leg(1).SetIsFreezed(true);
            caught = true;
        }
    }
    EXPECT_EQ(Component<StartGameTutorial>("Tutorial").Index(), 1);
    // The pulse runs between the authored scale (1) and the template's _minScale (0.3), half a second each way.
    EXPECT_NEAR(smallest, 0.3f, 0.05f);
    EXPECT_NEAR(largest, 1.0f, 0.05f);
}

TEST_F(TutorialTest, TwoHandsArrivingTogetherMakeOneStep) {
    Open("Tutorial");
    StepSeconds(1.05);
    // Both hands put on the marker between two frames: their contacts come in one pass.
    for (int index : {0, 1}) {
        leg(index).transform().SetPosition(kPoints[0] + Vector3(index == 0 ? 0.2f : -0.2f, 0, 0));
        leg(index).SetIsFreezed(true);
    }
    StepSeconds(0.2);
    EXPECT_EQ(Component<StartGameTutorial>("Tutorial").Index(), 1);
}

TEST_F(TutorialTest, OnceSwitchedOffItNeverShowsAgain) {
    struct Case {
        const char* name;
        int touches;        // before it is switched off
        bool newRun;        // the game is started again instead of reloading the scene
        const char* next;   // the scene loaded next
        const char* tutorialName;
    };
    const Case cases[] = {
        {"finished, then the level reloaded", 3, false, "Tutorial", "Tutorial"},
        {"lost half-way: the level reloaded", 1, false, "Tutorial", "Tutorial"},
        {"untouched, then the game started again", 0, true, "Tutorial", "Tutorial"},
        {"a later level's tutorial shares the flag", 1, false, "LaterTutorial", "Later Tutorial"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        if (HasEngine()) StopEngine();
        std::filesystem::remove_all(DataDirectory() / "data");
        Open("Tutorial");
        StepSeconds(1.05);
        for (int touch = 0; touch < each.touches; ++touch) {
            Touch(kPoints[touch]);
            StepSeconds(1.05);
        }
        if (each.newRun) {
            StopEngine();
            Open(each.next);
        } else {
            Reload(each.next);
        }
        EXPECT_EQ(StoredFlag(), std::optional<bool>(true));
        EXPECT_FALSE(Named(each.tutorialName).activeSelf());
        EXPECT_FALSE(Marker().activeSelf());
        StepSeconds(1.05);
        EXPECT_FALSE(Marker().activeSelf());
    }
}

TEST_F(TutorialTest, WithoutPointsItSwitchesOffAtOnceAndCountsAsSeen) {
    Open("TutorialWithoutPoints");
    EXPECT_FALSE(Named("Tutorial").activeSelf());
    EXPECT_FALSE(Marker().activeSelf());
    EXPECT_EQ(StoredFlag(), std::optional<bool>(true));
}

TEST_F(TutorialTest, ADeadCreatureDoesNotAdvanceIt) {
    Open("Tutorial");
    StepSeconds(1.05);
    WalkLimbTo(0, kPoints[0] + Vector3(0, -2.5f, 0));
    root().GetComponent<Main::Control::CharacterDestroyer>()->DestroyCharacter(platform::Ref<Main::Control::Leg>(&leg(0)));
    StepSeconds(0.5);
    leg(0).transform().SetPosition(kPoints[0]);  // the held limb of the dead creature put on the marker
    StepSeconds(0.5);
    EXPECT_EQ(Component<StartGameTutorial>("Tutorial").Index(), 0);
    EXPECT_TRUE(MarkerTouchable());
}

}  // namespace
