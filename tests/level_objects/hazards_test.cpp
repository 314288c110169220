// Spikes and money through the engine: the spike kills at the first touch, through the creature's destroyer, and
// reports the loss once; money pays at the touch, once, and goes only after its invulnerable time.
#include <gtest/gtest.h>

#include "character/character_destroyer.h"
#include "level_objects/crumbling_object.h"
#include "level_objects/money.h"
#include "level_objects/spike.h"
#include "platform/core/time.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using Main::Control::ItemFolder::Money;
using Main::Control::Spikes::Spike;
using platform::Vector3;

// The shipped money: 5 coins, 0.5 s invulnerable, removal checked every 0.1 s.
constexpr int kCoinsAdded = 5;
constexpr double kSecondsInvulnerability = 0.5;
constexpr double kCheckSeconds = 0.1;
constexpr double kFrame = 1.0 / 60.0;

class HazardsTest : public LevelObjectsTest {
protected:
    Main::Control::CharacterDestroyer& destroyer() { return *root().GetComponent<Main::Control::CharacterDestroyer>(); }
};

TEST_F(HazardsTest, ASpikeKillsAtTheFirstTouchWithTheTouchingLimb) {
    LoadRoom();
    const Vector3 point(1.5f, -2.0f, 0);
    HoldLimbAt(2, point);
    Spike& spike = SpawnComponent<Spike>("Spikes", point - Vector3(0, 0.4f, 0));
    Step(2);
    EXPECT_TRUE(spike.isFalse);
    EXPECT_FALSE(destroyer().IsLive());
    EXPECT_EQ(m_Failed.count, 1) << "the loss, reported once";
    EXPECT_TRUE(leg(2).Rigidbody()->isKinematic()) << "the touching limb is held where it touched";
    EXPECT_FALSE(leg(3).Rigidbody()->isKinematic());
    ASSERT_EQ(CountObjectsNamed("SpikeDeathEffect"), 1);
    EXPECT_LT(glm::distance(FindObjectNamed("SpikeDeathEffect")->transform().position(), point), 0.05f);
}

TEST_F(HazardsTest, ASecondTouchOfAFiredSpikeChangesNothing) {
    LoadRoom();
    // Told to react after death, so the second touch does reach the spike: its own guard holds.
    const nlohmann::json afterDeath = {{"#Spike", {{"_interactiveAfterDeath", true}}}};
    const Vector3 point(-1.5f, -2.0f, 0);
    HoldLimbAt(3, point);
    Spike& spike = SpawnComponent<Spike>("Spikes", point - Vector3(0, 0.4f, 0), afterDeath);
    Step(2);
    ASSERT_TRUE(spike.isFalse);
    spike.transform().SetPosition(leg(2).Position() - Vector3(0, 0.4f, 0));  // under the other foot now
    Step(5);
    EXPECT_EQ(m_Failed.count, 1);
    EXPECT_EQ(CountObjectsNamed("SpikeDeathEffect"), 1) << "it fired once";
    EXPECT_TRUE(leg(3).Rigidbody()->isKinematic()) << "still the first limb that is held";
}

TEST_F(HazardsTest, MoneyPaysAtTheTouchAndGoesAtTheFirstCheckAfterItsInvulnerableTime) {
    struct Case {
        const char* name;
        double touchAfter;  // seconds after the money woke
    };
    for (const Case& test : {Case{"touched while invulnerable", 0.2}, Case{"touched after", 0.7}}) {
        SCOPED_TRACE(test.name);
        if (HasEngine()) StopEngine();
        LoadRoom();
        const Vector3 point(2.0f, 1.0f, 0);
        const int before = coins().totalCoins();  // the wallet is saved: it outlives the engines of this test
        platform::Ref<Money> money(&SpawnComponent<Money>("Money", point));
        const double wokeAt = platform::Time::GameTime();
        StepUntil([&] { return platform::Time::GameTime() - wokeAt >= test.touchAfter - kFrame; });
        leg(0).SetIsFreezed(true);
        leg(0).Move(point, false, 1000.0f);  // there in the coming physics step
        double touchedAt = -1, goneAt = -1;
        for (int frame = 0; frame < 120 && goneAt < 0; ++frame) {
            Step();
            if (touchedAt < 0 && coins().totalCoins() != before) touchedAt = platform::Time::GameTime();
            if (!money) goneAt = platform::Time::GameTime();
        }
        ASSERT_GE(touchedAt, 0);
        ASSERT_GE(goneAt, 0);
        EXPECT_NEAR(touchedAt - wokeAt, test.touchAfter, 2 * kFrame) << "paid at the touch";
        // The first check at or after the end of the invulnerable time: never before it, at most a check later.
        EXPECT_GE(goneAt - wokeAt, kSecondsInvulnerability - kFrame / 2);
        EXPECT_LE(goneAt - std::max(wokeAt + kSecondsInvulnerability, touchedAt), kCheckSeconds + kFrame);
        EXPECT_EQ(coins().totalCoins(), before + kCoinsAdded);
        EXPECT_EQ(CountObjectsNamed("MoneyEffect"), 1);
    }
}

TEST_F(HazardsTest, MoneyPaysOnceWhateverTouchesItAgain) {
    LoadRoom();
    const Vector3 point(0.0f, 2.2f, 0);
    HoldLimbAt(0, point);
    HoldLimbAt(1, point);  // two hands in the same place: both touch in the same step
    SpawnComponent<Money>("Money", point);
    Step(2);
    EXPECT_EQ(coins().totalCoins(), kCoinsAdded);
    HoldLimbAt(2, point);  // and a foot later, while it waits out its invulnerable time
    Step(2);
    EXPECT_EQ(coins().totalCoins(), kCoinsAdded);
}

TEST_F(HazardsTest, ObjectsDoNotReactToADeadCreatureUnlessTold) {
    struct Case {
        const char* name;
        const char* templateName;
        const char* component;
        std::function<bool(platform::GameObject&)> reacted;
    };
    const Case cases[] = {
        {"key", "Key", "#Key", [](platform::GameObject& object) { return object.transform().parent() != nullptr; }},
        {"money", "Money", "#Money", [](platform::GameObject& object) { return object.GetComponent<Money>()->IsDestroyed(); }},
        {"spikes", "Spikes", "#Spike", [](platform::GameObject& object) { return object.GetComponent<Spike>()->isFalse; }},
        {"crumbling wall", "CrumblingWall", "#CrumblingObject",
         [](platform::GameObject& object) { return object.GetComponent<CrumblingObject>()->IsBurst(); }},
    };
    for (const Case& test : cases) {
        for (bool interactiveAfterDeath : {false, true}) {
            SCOPED_TRACE(std::string(test.name) + (interactiveAfterDeath ? ", told to" : ", not told"));
            if (HasEngine()) StopEngine();
            LoadRoom();
            const Vector3 point = leg(0).Position();
            HoldLimbAt(0, point);
            destroyer().DestroyCharacter(root().Legs().Get(0));  // the hand stays held where it is
            Step();
            const nlohmann::json overrides = {{test.component, {{"_interactiveAfterDeath", interactiveAfterDeath}}}};
            platform::GameObject& object = Spawn(test.templateName, point, overrides);
            Step(3);
            EXPECT_EQ(test.reacted(object), interactiveAfterDeath);
        }
    }
}

}  // namespace
