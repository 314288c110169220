// Pressure buttons with the game's button template and the real creature: a tap presses a button, which starts
// exactly its platforms, sinks its cap, swaps its colours and fires once; limbs arriving together press once.
#include <gtest/gtest.h>

#include "level_objects/platforms/platform.h"
#include "level_objects/platforms/platform_button.h"
#include "platform/physics/collider.h"
#include "platform/scene/transform.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using Main::Control::Platform;
using Main::Control::PlatformButton;
using platform::Vector3;

// The button template's cap travel and its time.
constexpr float kPressOffset = 0.14f;
constexpr double kPressSeconds = 0.2;

class ButtonsTest : public LevelObjectsTest {
protected:
    platform::Transform& Cap(const std::string& button) { return *Named(button).transform().Find("Cap"); }
    platform::GameObject& CapPart(const std::string& button, const char* part) {
        return Cap(button).Find(part)->gameObject();
    }
    bool ColliderOn(const std::string& button) {
        return Named(button).GetComponent<platform::Collider>()->Enabled();
    }
};

TEST_F(ButtonsTest, APressStartsItsPlatformsSinksTheCapSwapsTheColoursAndFiresOnce) {
    struct Case {
        const char* button;
        Vector3 tapAt;  // the button's cap: where a player taps
        std::vector<std::string> started;
    };
    const Case cases[] = {
        {"Button", {3.5f, -5.6f, 0}, {"First", "Second"}},
        {"Empty Button", {-3.5f, -5.6f, 0}, {}},
    };
    const std::string platforms[] = {"First", "Second", "Bystander"};
    for (const Case& each : cases) {
        SCOPED_TRACE(each.button);
        if (HasEngine()) StopEngine();
        Open("ButtonRoom");
        StepSeconds(2);  // dropped in, the creature stands on the floor
        const float capY = Cap(each.button).localPosition().y;
        ASSERT_TRUE(CapPart(each.button, "CapIdle").activeSelf());
        ASSERT_FALSE(CapPart(each.button, "CapLit").activeSelf());

        Tap(each.tapAt);
        ASSERT_GT(StepUntil([&] { return Component<PlatformButton>(each.button).IsPressed(); }, 60), 0);
        for (const std::string& name : platforms) {
            const bool listed = std::find(each.started.begin(), each.started.end(), name) != each.started.end();
            EXPECT_EQ(Component<Platform>(name).IsMoving(), listed) << name;
        }
        EXPECT_FALSE(ColliderOn(each.button));
        EXPECT_FALSE(CapPart(each.button, "CapIdle").activeSelf());
        EXPECT_TRUE(CapPart(each.button, "CapLit").activeSelf());
        StepSeconds(kPressSeconds + 0.05);
        EXPECT_FLOAT_EQ(Cap(each.button).localPosition().y, capY - kPressOffset);

        // Touched again (the creature taps the same spot once more): the button stays as it is.
        StepSeconds(1);
        Tap(each.tapAt);
        StepSeconds(1);
        EXPECT_FLOAT_EQ(Cap(each.button).localPosition().y, capY - kPressOffset);
        EXPECT_FALSE(CapPart(each.button, "CapIdle").activeSelf());
        EXPECT_TRUE(CapPart(each.button, "CapLit").activeSelf());
    }
}

TEST_F(ButtonsTest, TwoLimbsArrivingInOnePhysicsStepPressOnce) {
    Open("ButtonRoom");
    StepSeconds(2);
    const float capY = Cap("Button").localPosition().y;
    // Both feet put inside the button's trigger between two frames: their contacts come in one pass.
    for (auto [index, at] : {std::pair{2, Vector3(3.2f, -5.0f, 0)}, std::pair{3, Vector3(3.8f, -5.0f, 0)}}) {
        leg(index).transform().SetPosition(at);
        leg(index).SetIsFreezed(true);
    }
    StepSeconds(0.5);
    EXPECT_TRUE(Component<PlatformButton>("Button").IsPressed());
    EXPECT_FLOAT_EQ(Cap("Button").localPosition().y, capY - kPressOffset);
    EXPECT_FALSE(CapPart("Button", "CapIdle").activeSelf());
    EXPECT_TRUE(CapPart("Button", "CapLit").activeSelf());
}

}  // namespace
