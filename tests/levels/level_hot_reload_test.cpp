// Hot reload of a level in the game flow: the level list holds its level templates from the start, the levels
// manager places the one the progress names, and a designer edits that level's file while it runs. A change
// that loads restarts the level with it; a broken one keeps the running level and reports its error line; the
// fix brings the level back. The progress and the coins go on through all of it.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "economy/i_coins_data.h"
#include "framework/di/di_container.h"
#include "levels/level.h"
#include "platform/runtime/content_hot_reload.h"
#include "platform/scene/transform.h"
#include "tests/levels/levels_test.h"
#include "tests/support/content_folder.h"

namespace gripling::test {
namespace {

class LevelHotReloadTest : public LevelsTest {
protected:
    // The fixture's key room with its right wall at `x` (or, with `broken`, at a position that is not one).
    std::string KeyRoomWithRightWallAt(const platform::Json& x) {
        std::ifstream in(FixturePath("fixture/templates/levels/KeyRoom.json"));
        platform::Json level = platform::Json::parse(in);
        for (auto& child : level["children"][0]["children"])
            if (child.value("name", "") == "Right") child["position"] = x.is_number() ? platform::Json{x, 0, 0} : x;
        return level.dump(1);
    }
    platform::Transform* RightWall() {
        auto level = engine().FindObjectOfType<Main::Levels::Level>();
        return level ? level->transform().Find("Room/Right") : nullptr;
    }
    int Coins() { return Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>()->totalCoins(); }
};

TEST_F(LevelHotReloadTest, AnEditedLevelRestartsWithItsNewWallABrokenEditKeepsItAndTheFixBringsItBack) {
    WriteProgress(R"({"LevelsData.0": {"idLevel": 2, "playerLevel": 3, "randomLevels": false}})");
    LoadGame();
    ASSERT_EQ(PlacedLevel(), "KeyRoom");
    ASSERT_TRUE(RightWall());
    EXPECT_FLOAT_EQ(RightWall()->position().x, 6.5f);
    Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>()->AddCoins(7);
    const int coins = Coins();
    platform::ContentHotReload reload(engine(), {});
    ContentFolder folder(content());

    // Moved: the level starts again, from the same place in the list, with the wall where the file puts it.
    const auto first = engine().FindObjectOfType<Main::Levels::Level>();
    folder.Write("templates/levels/KeyRoom.json", KeyRoomWithRightWallAt(5.5));
    reload.Poll();
    Step(2);
    EXPECT_FALSE(first) << "restarted";
    ASSERT_EQ(PlacedLevel(), "KeyRoom");
    ASSERT_TRUE(RightWall());
    EXPECT_FLOAT_EQ(RightWall()->position().x, 5.5f);
    EXPECT_EQ(levelsData().idLevel(), 2);
    EXPECT_EQ(levelsData().playerLevel(), 3);
    EXPECT_EQ(Coins(), coins);

    // Broken: the running level goes on, and the error names the file, the JSON path and what was expected.
    const auto running = engine().FindObjectOfType<Main::Levels::Level>();
    folder.Write("templates/levels/KeyRoom.json", KeyRoomWithRightWallAt("far right"));
    reload.Poll();
    Step(30);
    EXPECT_TRUE(running) << "the last good level keeps running";
    EXPECT_FLOAT_EQ(RightWall()->position().x, 5.5f);
    EXPECT_TRUE(reload.MessageIsError());
    EXPECT_EQ(reload.Message().rfind("templates/levels/KeyRoom.json: children[0].children[2].position: expected [x, y, z]", 0),
              0u)
        << reload.Message();

    // Fixed: the level comes back with the fixed file, and the line goes.
    folder.Write("templates/levels/KeyRoom.json", KeyRoomWithRightWallAt(6.0));
    reload.Poll();
    Step(2);
    EXPECT_FALSE(running);
    ASSERT_EQ(PlacedLevel(), "KeyRoom");
    EXPECT_FLOAT_EQ(RightWall()->position().x, 6.0f);
    EXPECT_EQ(reload.Message(), "");
    EXPECT_EQ(reload.Restarts(), 2);
    EXPECT_EQ(levelsData().idLevel(), 2);
    EXPECT_EQ(Coins(), coins);
}

}  // namespace
}  // namespace gripling::test
