// Carried items and the key through the engine: a tapped key is taken by the hand, carried to the head, bitten,
// eaten and opens the door; the reach is a squared distance checked every fifth of a second; feet push items
// but never take them.
#include <gtest/gtest.h>

#include "character/animation/character_head_animator.h"
#include "level_objects/door.h"
#include "level_objects/key.h"
#include "platform/core/time.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using platform::Vector3;

// The shipped key's flight into the mouth.
constexpr double kTimeMoveToHead = 0.5;

class KeyTest : public LevelObjectsTest {
protected:
    Key& sceneKey() { return *engine().FindObjectOfType<Key>(); }
    Main::Control::Door& door() { return *engine().FindObjectOfType<Main::Control::Door>(); }
    bool IsCarriedBy(const Key& key, int limb) { return key.transform().parent() == &leg(limb).transform(); }
};

TEST_F(KeyTest, ATappedKeyIsCarriedToTheHeadBittenEatenAndOpensTheDoor) {
    LoadRoom("DoorRoom");
    platform::Ref<Key> key(&sceneKey());
    int collected = 0;
    key->Collected.Subscribe([&] { ++collected; });
    ASSERT_FALSE(door().IsOpen());

    Tap(key->transform().position());  // up and to the right: the hand of that quarter goes for it
    ASSERT_GT(StepUntil([&] { return IsCarriedBy(*key, 0); }, 60), 0) << "taken by the hand";

    // Once it is within reach the head takes it: the door opens as the flight starts, not when it lands.
    ASSERT_GT(StepUntil([&] { return door().IsOpen(); }, 120), 0);
    ASSERT_TRUE(key);
    EXPECT_EQ(collected, 1);
    auto& head = *root().CharacterHead();
    EXPECT_EQ(key->transform().parent(), &head.transform()) << "flying to the mouth";
    EXPECT_GT(glm::distance(key->transform().localPosition(), head.EatLocalPosition()), 0.05f);
    const double eatenAt = platform::Time::GameTime();
    Step(2);
    EXPECT_EQ(root().CharacterAnimationRoot()->HeadAnimator()->State(),
              Main::Control::AnimationFolder::AnimatorState::Attack) << "the bite";

    // It lands in the mouth at a fifth of its size after the flight time, and vanishes with its effect there.
    ASSERT_GT(StepUntil([&] { return !key; }, 60), 0);
    EXPECT_NEAR(platform::Time::GameTime() - eatenAt, kTimeMoveToHead, 1.5 / 60.0);
    platform::GameObject* effect = FindObjectNamed("KeyEatenEffect");
    ASSERT_NE(effect, nullptr);
    EXPECT_LT(glm::distance(effect->transform().position(), head.EatPoint()->position()), 0.3f);
    EXPECT_EQ(collected, 1);
}

TEST_F(KeyTest, ItTakesEffectOnlyWithinTheSquaredReach) {
    // The shipped key's reach is 4: a squared distance, so 2 world units from the centre.
    struct Case {
        const char* name;
        float distance;
        bool eatenAtOnce;
    };
    for (const Case& test : {Case{"1.9 units away", 1.9f, true}, Case{"2.1 units away", 2.1f, false}}) {
        SCOPED_TRACE(test.name);
        if (HasEngine()) StopEngine();
        LoadRoom("DoorRoom");
        const Vector3 point = mover().Position() + Vector3(test.distance * 0.8f, test.distance * 0.6f, 0);
        HoldLimbAt(0, point);
        Key& key = SpawnComponent<Key>("Key", point);
        Step(2);  // the coming physics step reports the touch
        ASSERT_TRUE(IsCarriedBy(key, 0) || key.transform().parent() == &root().CharacterHead()->transform());
        EXPECT_EQ(key.transform().parent() == &root().CharacterHead()->transform(), test.eatenAtOnce);
    }
}

TEST_F(KeyTest, AKeyOutOfReachIsCheckedEveryFifthOfASecondWhileCarried) {
    LoadRoom("DoorRoom");
    Key& key = sceneKey();
    Main::Control::Leg& hand = leg(0);
    hand.SetIsFreezed(true);
    hand.Move(key.transform().position(), false, 1000.0f);  // out of reach: the key waits on the hand
    double takenAt = -1;
    for (int frame = 0; frame < 10 && takenAt < 0; ++frame) {
        Step();
        if (IsCarriedBy(key, 0)) takenAt = platform::Time::GameTime();
    }
    ASSERT_GE(takenAt, 0);
    Step(5);
    hand.Move(mover().Position() + Vector3(1.2f, 0.8f, 0), false, 1000.0f);  // into reach in the coming step
    ASSERT_GT(StepUntil([&] { return door().IsOpen(); }, 60), 0);
    // Checked at the take and every 0.2 s after it: eaten at the first check after it came within reach.
    EXPECT_NEAR(platform::Time::GameTime() - takenAt, BaseItem::Seconds, 0.5 / 60.0);
}

TEST_F(KeyTest, FeetPushItemsButNeverTakeThem) {
    LoadRoom("DoorRoom");
    const Vector3 point = mover().Position() + Vector3(1.0f, -1.2f, 0);
    HoldLimbAt(2, point);  // a foot: no item collector
    Key& key = SpawnComponent<Key>("Key", point);
    Step(20);
    EXPECT_EQ(key.transform().parent(), nullptr);
    EXPECT_TRUE(key.GetComponent<platform::Collider>()->Enabled());
    EXPECT_FALSE(door().IsOpen());
}

TEST_F(KeyTest, TheDoorListensToTheFirstKeyOnly) {
    LoadRoom("DoorRoom");  // its key is the scene's first
    const Vector3 point = mover().Position() + Vector3(1.2f, 0.8f, 0);
    HoldLimbAt(0, point);
    Key& second = SpawnComponent<Key>("Key", point);
    ASSERT_NE(&second, door().key().Get());
    Step(2);
    ASSERT_EQ(second.transform().parent(), &root().CharacterHead()->transform()) << "eaten";
    Step(40);
    EXPECT_FALSE(door().IsOpen());
}

}  // namespace
