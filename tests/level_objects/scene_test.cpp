// The LevelObjects scene as a player tries it: a tap on the key, and the door opens; taps on the door, and the
// creature passes it; a tap on the coins and on the loot box, and the wallet shows what they paid.
#include <gtest/gtest.h>

#include "economy/total_coins_count_text.h"
#include "level_objects/crumbling_object.h"
#include "level_objects/door.h"
#include "level_objects/key.h"
#include "tests/level_objects/level_objects_test.h"

namespace {

using gripling::test::LevelObjectsTest;
using platform::Vector3;

class LevelObjectsSceneTest : public LevelObjectsTest {
protected:
    void SetUp() override {
        LevelObjectsTest::SetUp();
        Load("LevelObjects", GameContentPath());
        Step(60);  // dropped in: lands on the floor
    }
    Main::Control::Door& door() { return *engine().FindObjectOfType<Main::Control::Door>(); }
    // Taps `point` and lets the move play out.
    void TapAndWait(const Vector3& point) {
        Tap(point);
        Step(100);
    }
};

TEST_F(LevelObjectsSceneTest, ATapOnTheKeyOpensTheDoorAndTapsOnTheDoorPassIt) {
    int crossed = 0;
    door().PlayerCrossedDoor.Subscribe([&] { ++crossed; });
    ASSERT_FALSE(door().IsOpen());
    TapAndWait(engine().FindObjectOfType<Key>()->transform().position());
    EXPECT_TRUE(door().IsOpen());
    EXPECT_FALSE(engine().FindObjectOfType<Key>());
    // The crumbling wall lies on the way: the first tap may grip it (and break it).
    for (int tap = 0; tap < 3 && crossed == 0; ++tap) TapAndWait(door().transform().position());
    EXPECT_EQ(crossed, 1);
}

TEST_F(LevelObjectsSceneTest, TheCoinsAndTheLootBoxPayIntoTheWalletShownOnScreen) {
    auto label = engine().FindObjectOfType<Main::UI::Coin::TotalCoinsCountText>();
    ASSERT_TRUE(label);
    auto text = label->GetComponent<platform::Text>();
    EXPECT_EQ(text->text(), "0");
    TapAndWait(FindObjectNamed("Money")->transform().position());
    EXPECT_EQ(coins().totalCoins(), 5);
    EXPECT_EQ(text->text(), "5");
    TapAndWait(FindObjectNamed("LootBox")->transform().position());
    EXPECT_GT(coins().totalCoins(), 5 + 2) << "the box pays 3 to 7";
    EXPECT_LT(coins().totalCoins(), 5 + 8);
    EXPECT_EQ(text->text(), std::to_string(coins().totalCoins()));
}

TEST_F(LevelObjectsSceneTest, ATapOnTheCrumblingWallBreaksItAndATapOnTheSpikesKills) {
    CrumblingObject& wall = *engine().FindObjectOfType<CrumblingObject>();
    ASSERT_EQ(wall.gameObject().Name(), "CrumblingWall");
    TapAndWait(wall.transform().position());
    EXPECT_TRUE(wall.IsBurst());
    EXPECT_EQ(m_Failed.count, 0);
    TapAndWait(FindObjectNamed("Spikes")->transform().position());
    EXPECT_EQ(m_Failed.count, 1);
}

}  // namespace
