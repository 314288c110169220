// Loot boxes and crumbling objects through the engine: a box pays a draw from its range once and breaks into a
// crumbling box; a crumbling object is held until touched, then bursts once (from the limb, or from its centre)
// and its pieces shrink away and are deactivated.
#include <gtest/gtest.h>

#include <set>

#include "level_objects/box.h"
#include "level_objects/crumbling_box.h"
#include "level_objects/crumbling_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using ControllerFolder::ItemFolder::Box;
using ControllerFolder::ItemFolder::CrumblingBox;
using gripling::test::LevelObjectsTest;
using platform::Vector3;

// The shipped crumbling objects: pieces start shrinking 0.3 s after the burst and take 1.2 s.
constexpr double kTimeWaiteDestroyChild = 0.3;
constexpr double kShrinkSeconds = 1.2;

class BoxTest : public LevelObjectsTest {
protected:
    // A point in the right hand, within the body's reach (the shipped boxes reach 2 units).
    Vector3 InReach() { return mover().Position() + Vector3(1.2f, 0.8f, 0); }
};

TEST_F(BoxTest, ABoxPaysADrawFromItsRangeOnceAndBreaks) {
    struct Case {
        const char* name;
        int minLoot, maxLoot;
        std::set<int> possible;
    };
    const Case cases[] = {
        {"3 to 6", 3, 6, {3, 4, 5}},
        {"equal bounds", 4, 4, {4}},
        {"from 0: a draw of 0 pays nothing", 0, 2, {0, 1}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        if (HasEngine()) StopEngine();
        LoadRoom();
        for (int index : {1, 2, 3}) leg(index).SetIsFreezed(true);
        HoldLimbAt(0, InReach());
        const nlohmann::json range = {{"#Box", {{"_minLoot", test.minLoot}, {"_maxLoot", test.maxLoot}}}};
        std::set<int> seen;
        for (int box = 0; box < 20; ++box) {
            const int before = coins().totalCoins();
            platform::Ref<Box> spawned(&SpawnComponent<Box>("LootBox", InReach(), range));
            Step(2);
            ASSERT_FALSE(spawned) << "broken at once, within reach";
            seen.insert(coins().totalCoins() - before);
            Step(3);
        }
        EXPECT_EQ(seen, test.possible);
    }
}

TEST_F(BoxTest, ABrokenBoxLeavesACrumblingBoxThatBurstsAndItsEffect) {
    LoadRoom();
    for (int index : {1, 2, 3}) leg(index).SetIsFreezed(true);
    const Vector3 point = InReach();
    HoldLimbAt(0, point);
    SpawnComponent<Box>("LootBox", point);
    Step(2);
    ASSERT_EQ(CountObjectsNamed("LootBox"), 0);
    EXPECT_EQ(CountObjectsNamed("BoxBrokenEffect"), 1);
    auto crumbling = engine().FindObjectOfType<CrumblingBox>();
    ASSERT_TRUE(crumbling);
    EXPECT_LT(glm::distance(crumbling->transform().position(), point), 1e-3f) << "where the box was";
    Step(2);
    EXPECT_TRUE(crumbling->IsBurst()) << "the hand that held the box touches it";
}

TEST_F(BoxTest, ABoxTakenOverByAnotherHandStillPaysOnce) {
    LoadRoom();
    for (int index : {2, 3}) leg(index).SetIsFreezed(true);
    // A reach of 1 unit, so both hands can hold the box out of it without pulling the body along.
    const nlohmann::json shared = {
        {"#Box", {{"_disableColliderWhenCollect", false}, {"_distance", 1}, {"_minLoot", 5}, {"_maxLoot", 6}}}};
    const Vector3 far = mover().Position() + Vector3(0, 1.8f, 0);
    HoldLimbAt(0, far);
    platform::Ref<Box> box(&SpawnComponent<Box>("LootBox", far, shared));
    Step(2);
    ASSERT_EQ(box->transform().parent(), &leg(0).transform());

    // The other hand touches it: it takes the box over (and, while both touch it, they pass it between them).
    leg(1).SetIsFreezed(true);
    leg(1).Move(far, false, 1000.0f);
    bool takenOver = false;
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        takenOver = takenOver || (box && box->transform().parent() == &leg(1).transform());
    }
    ASSERT_TRUE(takenOver);
    ASSERT_TRUE(box) << "still out of reach";

    // Both hands bring it within reach: it breaks and pays once.
    const Vector3 near = mover().Position() + Vector3(0, 0.6f, 0);
    leg(0).Move(near, false, 1000.0f);
    leg(1).Move(near, false, 1000.0f);
    Step(30);
    EXPECT_FALSE(box);
    EXPECT_EQ(coins().totalCoins(), 5);
    EXPECT_EQ(CountObjectsNamed("CrumblingBox"), 1);
}

TEST_F(BoxTest, ACrumblingWallIsHeldUntilTouchedThenBurstsOnceAndShrinksAway) {
    LoadRoom();
    for (int index : {1, 2, 3}) leg(index).SetIsFreezed(true);
    CrumblingObject& wall = SpawnComponent<CrumblingObject>("CrumblingWall", {4.4f, 0, 0});
    ASSERT_EQ(wall.Pieces().size(), 5u) << "its five blocks";
    std::vector<Vector3> start;
    for (const auto& piece : wall.Pieces()) {
        EXPECT_TRUE(piece->isKinematic()) << "held together";
        start.push_back(piece->transform().position());
    }
    Step(30);
    for (std::size_t index = 0; index < start.size(); ++index)
        EXPECT_EQ(wall.Pieces()[index]->transform().position(), start[index]);

    // A hand gripping its face, as the mover holds it: 0.5 off the wall's left side.
    const Vector3 grip(4.4f - 1.5f - 0.5f, 0.2f, 0);
    HoldLimbAt(0, grip);
    ASSERT_TRUE(wall.IsBurst());
    const double burstAt = platform::Time::GameTime();
    EXPECT_FALSE(wall.GetComponent<platform::Collider>()->Enabled());
    platform::GameObject* flash = wall.transform().Find("Flash") ? &wall.transform().Find("Flash")->gameObject() : nullptr;
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->activeSelf()) << "a flash where the hand touched";
    EXPECT_LT(glm::distance(flash->transform().position(), grip), 1e-3f);
    Step(10);
    for (std::size_t index = 0; index < start.size(); ++index) {
        const auto& piece = wall.Pieces()[index];
        EXPECT_FALSE(piece->isKinematic());
        EXPECT_GT(glm::dot(piece->transform().position() - start[index], start[index] - grip), 0.0f)
            << "piece " << index << " pushed away from the hand";
    }
    EXPECT_FALSE(flash->activeSelf());

    // Another hand on it: nothing new (no second flash, no second shrink).
    HoldLimbAt(1, grip + Vector3(0, 0.3f, 0));
    EXPECT_FALSE(flash->activeSelf());

    StepUntil([&] { return platform::Time::GameTime() - burstAt >= kTimeWaiteDestroyChild + kShrinkSeconds / 2; });
    for (const auto& piece : wall.Pieces()) {
        const float scale = piece->transform().localScale().y;
        EXPECT_GT(scale, 0.0f);
        EXPECT_LT(scale, 0.46f) << "shrinking";
    }
    StepUntil([&] { return platform::Time::GameTime() - burstAt >= kTimeWaiteDestroyChild + kShrinkSeconds + 2.0 / 60; });
    for (platform::Transform* child : wall.transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
    EXPECT_TRUE(wall.gameObject().activeSelf()) << "the object itself stays, empty";
}

TEST_F(BoxTest, ACrumblingBoxBurstsFromItsCentreAndLoosePiecesStayLoose) {
    LoadRoom();
    for (int index : {1, 2, 3}) leg(index).SetIsFreezed(true);
    const Vector3 centre(3.0f, 0, 0);
    CrumblingBox& box = SpawnComponent<CrumblingBox>("CrumblingBox", centre);
    HoldLimbAt(0, centre - Vector3(1.3f, 0, 0));
    ASSERT_TRUE(box.IsBurst());
    Step(6);
    // The plank between the centre and the hand flies toward the hand: the push comes from the centre.
    platform::Transform* left = box.transform().Find("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_LT(left->position().x, centre.x - 0.4f * 1.3f - 0.01f);

    CrumblingObject& loose = SpawnComponent<CrumblingObject>("CrumblingWall", {-3.5f, 0, 0},
                                                             {{"#CrumblingObject", {{"_isActive", false}}}});
    for (const auto& piece : loose.Pieces()) EXPECT_FALSE(piece->isKinematic());
}

}  // namespace
