// The exit door through the engine: shut it is a wall that limbs grip; the eaten key opens it (door layer,
// trigger, the swing and its effect); the creature passing it is reported once, and nothing else passes; a
// level without a key starts open; the exit direction.
#include <gtest/gtest.h>

#include "level_objects/door.h"
#include "level_objects/door_moving_part.h"
#include "level_objects/key.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using Main::Control::Door;
using platform::Vector3;

// The shipped door: a 1 unit thick slab in the top wall (its lower face at y 6 here), swinging its leaf about its
// local X axis from 0 to 85 degrees in 0.7 s.
constexpr float kDoorLowerFace = 6.0f;
constexpr float kOpenAngle = 85.0f;
constexpr double kTimeRotate = 0.7;

class DoorTest : public LevelObjectsTest {
protected:
    void LoadDoor(const std::string& scene) {
        LoadRoom(scene);
        door().PlayerCrossedDoor.Subscribe([this] { ++m_Crossed; });
    }
    Door& door() { return *engine().FindObjectOfType<Door>(); }
    platform::Transform& leaf() { return door().gameObject().GetComponentInChildren<Main::Control::DoorMovingPart>()->transform(); }
    platform::Collider& doorCollider() { return *door().GetComponent<platform::Collider>(); }
    // The scene's key, put in the right hand within reach of the body: eaten at once. The other limbs are held
    // where they are, so nothing drifts into the doorway.
    void EatTheKey() {
        for (int index : {1, 2, 3}) leg(index).SetIsFreezed(true);
        const Vector3 inReach = mover().Position() + Vector3(1.2f, 0.8f, 0);
        engine().FindObjectOfType<Key>()->transform().SetPosition(inReach);
        HoldLimbAt(0, inReach);
        Step(2);
        ASSERT_TRUE(door().IsOpen());
    }
    // How far the leaf is turned from the shut position about its local X axis, in degrees.
    float LeafAngle() { return glm::degrees(glm::angle(leaf().localRotation())); }
    // Where the mover holds a limb sent to the door from below.
    Vector3 UnderTheDoor() const { return {0, kDoorLowerFace - 0.5f, 0}; }

    int m_Crossed = 0;
};

TEST_F(DoorTest, AShutDoorIsAWallThatLimbsGrip) {
    LoadDoor("DoorRoom");
    EXPECT_FALSE(door().IsOpen());
    EXPECT_EQ(door().gameObject().layer(), Door::WallLayer);
    EXPECT_FALSE(doorCollider().isTrigger());
    EXPECT_NEAR(LeafAngle(), 0.0f, 1e-3f);

    Tap({0, 4, 0});  // straight up: the door is the wall above
    auto& hand = leg(0);
    EXPECT_FALSE(hand.FreeOnReached()) << "gripped, as on a wall";
    EXPECT_NEAR(hand.TargetPosition().y, kDoorLowerFace - 0.5f, 1e-3f);
    ASSERT_GT(StepUntil([&] { return glm::distance(hand.Position(), hand.TargetPosition()) < 1e-3f; }, 60), 0);
    Step(30);
    EXPECT_EQ(m_Crossed, 0) << "contacts are ignored while it is shut";
}

TEST_F(DoorTest, TheEatenKeyOpensItAndItSwingsWithItsEffect) {
    LoadDoor("DoorRoom");
    EatTheKey();
    const double openedAt = platform::Time::GameTime();
    EXPECT_EQ(door().gameObject().layer(), Door::DoorLayer);
    EXPECT_NE(leaf().gameObject().layer(), Door::DoorLayer) << "only the door's own object changes layer";
    EXPECT_TRUE(doorCollider().isTrigger());
    EXPECT_EQ(CountObjectsNamed("DoorOpenedEffect"), 1);

    StepUntil([&] { return platform::Time::GameTime() - openedAt >= kTimeRotate / 2; });
    const float halfway = LeafAngle();
    EXPECT_GT(halfway, 1.0f);
    EXPECT_LT(halfway, kOpenAngle - 1.0f);
    StepSeconds(kTimeRotate / 2 + 2.0 / 60.0);
    EXPECT_NEAR(LeafAngle(), kOpenAngle, 0.05f);
    EXPECT_EQ(m_Crossed, 0) << "opening is not passing";
}

TEST_F(DoorTest, TheCreaturePassingTheOpenDoorIsReportedOnce) {
    LoadDoor("DoorRoom");
    EatTheKey();
    HoldLimbAt(1, UnderTheDoor());
    Step(2);
    EXPECT_EQ(m_Crossed, 1);
    EXPECT_FALSE(doorCollider().Enabled());
    EXPECT_TRUE(door().gameObject().GetComponentInChildren<platform::ParticleSystem>()->isPlaying());

    // Away and back, and another limb in: still once.
    HoldLimbAt(1, {-3, 0, 0});
    HoldLimbAt(1, UnderTheDoor());
    HoldLimbAt(0, UnderTheDoor() + Vector3(0.5f, 0, 0));
    Step(10);
    EXPECT_EQ(m_Crossed, 1);
}

TEST_F(DoorTest, ALimbGrippingTheShutDoorPassesAsSoonAsItOpens) {
    LoadDoor("DoorRoom");
    HoldLimbAt(1, UnderTheDoor());
    Step(10);
    ASSERT_EQ(m_Crossed, 0);
    EatTheKey();
    Step(2);
    EXPECT_EQ(m_Crossed, 1) << "without letting go and touching again";
}

TEST_F(DoorTest, ALevelWithoutAKeyStartsOpenAndNeverSwings) {
    LoadDoor("OpenDoorRoom");
    EXPECT_TRUE(door().IsOpen());
    EXPECT_EQ(door().gameObject().layer(), Door::DoorLayer);
    EXPECT_FALSE(doorCollider().isTrigger()) << "its collider stays as authored";
    EXPECT_NEAR(LeafAngle(), kOpenAngle, 0.05f) << "open from the start, at once";
    EXPECT_EQ(CountObjectsNamed("DoorOpenedEffect"), 0);

    HoldLimbAt(2, UnderTheDoor());
    Step(2);
    EXPECT_EQ(m_Crossed, 1);
    EXPECT_EQ(CountObjectsNamed("DoorOpenedEffect"), 0);
}

TEST_F(DoorTest, NothingButTheCreaturePassesTheOpenDoor) {
    LoadDoor("OpenDoorRoom");
    auto loose = [&](platform::Transform* parent) {
        platform::GameObject& object = engine().CreateObject("Loose", parent);
        object.transform().SetPosition(UnderTheDoor());
        object.AddComponent<platform::SphereCollider>();
        object.AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    };
    loose(nullptr);  // no parent at all
    loose(&engine().CreateObject("Crate").transform());  // a parent that is not the creature
    Step(5);
    EXPECT_EQ(m_Crossed, 0);
    EXPECT_TRUE(doorCollider().Enabled());
}

TEST_F(DoorTest, TheExitDirectionIsTheNearestAxisTowardTheCorridor) {
    LoadDoor("OpenDoorRoom");
    struct Case {
        const char* name;
        Vector3 offset;
        Vector3 direction;
    };
    const Case cases[] = {
        {"up and right alike: horizontal", {2, 2, 0}, {1, 0, 0}},
        {"a little more up than right", {1.9f, 2, 0}, {0, 1, 0}},
        {"left", {-3, 0.5f, 0}, {-1, 0, 0}},
        {"down", {0.5f, -3, 0}, {0, -1, 0}},
        {"up", {0, 3, 0}, {0, 1, 0}},
    };
    platform::Transform* corridor = door().transform().Find("CorridorPoint");
    ASSERT_NE(corridor, nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        corridor->SetPosition(door().transform().position() + test.offset);
        EXPECT_EQ(door().ExitDirection(), test.direction);
    }
    EXPECT_TRUE(door().PassConditionsMet(mover()));
}

}  // namespace
