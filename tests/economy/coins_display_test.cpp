// The balance displays through the engine: the plain one shows the shortened balance when enabled and every change
// as a whole number; the counting one counts up in steps, lands exactly on the balance, and shows a fall at once.
#include <gtest/gtest.h>

#include "economy/coins_data.h"
#include "economy/total_coins_count_text.h"
#include "economy/total_coins_text.h"
#include "framework/di/di_container.h"
#include "platform/audio/sound.h"
#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/time.h"
#include "tests/support/engine_fixture.h"

namespace {

using Engine::Coin::CoinsData;

class CoinsDisplayTest : public gripling::test::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        Engine::DI::DIContainer::ResetSingleton<Engine::Coin::ICoinsData>();
    }
    void Load(const std::string& scene) {
        StartEngine(FixturePath("fixture"));
        LoadScene(scene);
    }
    Engine::Coin::ICoinsData& wallet() { return *Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>(); }
    platform::Text& label() { return *engine().FindObjectOfType<platform::Text>(); }
    // The label's texts as they change, frame by frame, for `seconds`; with the game time of each change.
    std::vector<std::pair<std::string, double>> Watch(double seconds) {
        std::vector<std::pair<std::string, double>> seen;
        std::string shown = label().text();
        const double until = platform::Time::GameTime() + seconds;
        while (platform::Time::GameTime() < until) {
            Step();
            if (label().text() == shown) continue;
            shown = label().text();
            seen.emplace_back(shown, platform::Time::GameTime());
        }
        return seen;
    }
    static std::vector<std::string> Texts(const std::vector<std::pair<std::string, double>>& seen) {
        std::vector<std::string> texts;
        for (const auto& [text, time] : seen) texts.push_back(text);
        return texts;
    }
};

TEST_F(CoinsDisplayTest, ThePlainDisplayShowsTheShortBalanceWhenEnabledAndEachChangeInFull) {
    Load("Display");  // a wallet of 999
    auto display = engine().FindObjectOfType<Main::UI::Coin::TotalCoinsText>();
    EXPECT_EQ(label().text(), "999");
    wallet().AddCoins(1);
    EXPECT_EQ(label().text(), "1000");
    display->SetEnabled(false);
    wallet().AddCoins(500);
    EXPECT_EQ(label().text(), "1000") << "not listening while disabled";
    display->SetEnabled(true);
    EXPECT_EQ(label().text(), "1.5K");
    wallet().RemoveCoins(1);
    EXPECT_EQ(label().text(), "1499");
}

TEST_F(CoinsDisplayTest, TheCountingDisplayCountsUpInStepsAndLandsOnTheBalance) {
    Load("Counting");  // a wallet of 100; 1 s to count, a step every 0.1 s
    EXPECT_EQ(label().text(), "100");
    wallet().AddCoins(50);
    const auto seen = Watch(1.5);
    // Steps of 0.1 x 50 / 1 + 1 = 6, a tenth of a second apart, then exactly the balance.
    EXPECT_EQ(Texts(seen), (std::vector<std::string>{"106", "112", "118", "124", "130", "136", "142", "148", "150"}));
    for (std::size_t index = 1; index < seen.size(); ++index)
        EXPECT_NEAR(seen[index].second - seen[index - 1].second, 0.1, 1.5 / 60.0) << seen[index].first;
    EXPECT_FALSE(engine().FindObjectOfType<Main::UI::Coin::TotalCoinsCountText>()->Counter()->isCounting());
}

TEST_F(CoinsDisplayTest, ARiseDuringACountStillLandsExactlyOnTheLastBalance) {
    Load("Counting");
    wallet().AddCoins(50);
    Watch(0.25);
    wallet().AddCoins(50);
    const auto seen = Watch(2.0);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().first, "200");
    for (const auto& [text, time] : seen) EXPECT_LE(std::stoi(text), 200) << "never past the balance";
}

TEST_F(CoinsDisplayTest, AFallDuringACountStopsItAndShowsTheNewBalanceAtOnce) {
    Load("Counting");
    wallet().AddCoins(50);
    Watch(0.25);
    ASSERT_NE(label().text(), "150") << "still counting";
    wallet().RemoveCoins(30);
    EXPECT_EQ(label().text(), "120");
    EXPECT_TRUE(Watch(1.5).empty()) << "the count-up is over";
    EXPECT_EQ(label().text(), "120");
}

TEST_F(CoinsDisplayTest, ACountOutlivesTheEnablingThatStartedIt) {
    Load("Counting");
    auto display = engine().FindObjectOfType<Main::UI::Coin::TotalCoinsCountText>();
    wallet().AddCoins(50);
    Watch(0.25);
    // A new enabling makes a new counter; the old count's steps still run on the label and land on the balance.
    display->SetEnabled(false);
    display->SetEnabled(true);
    EXPECT_EQ(label().text(), "150");
    Watch(1.5);
    EXPECT_EQ(label().text(), "150");
    wallet().AddCoins(10);
    Watch(1.5);
    EXPECT_EQ(label().text(), "160");
}

TEST_F(CoinsDisplayTest, AStepTimeOutsideItsRangeFailsToLoad) {
    StartEngine(FixturePath("fixture"));
    try {
        LoadScene("SlowSteps");  // _smouth 0.5
        ADD_FAILURE() << "loaded";
    } catch (const platform::ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("_smouth"), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("0.03 to 0.4"), std::string::npos) << error.what();
    }
}

// The count-up's tick with the game's own tick sound, at the fastest step (0.03 s): its cooldown lets a tick
// through at most every 0.08 s, and the count goes on ticking as soon as one may play again.
class CountingTicksTest : public CoinsDisplayTest {
protected:
    // The fixture's scenes and data, with the game's tick sound beside the data.
    void LoadWithTheTickSound(const std::string& scene) {
        namespace fs = std::filesystem;
        fs::create_directory_symlink(FixturePath("fixture/scenes"), m_Content.Path() / "scenes");
        fs::create_directory(m_Content.Path() / "data");
        for (const auto& file : fs::directory_iterator(FixturePath("fixture/data")))
            fs::create_symlink(file.path(), m_Content.Path() / "data" / file.path().filename());
        fs::create_symlink(GameContentPath() / "data/sounds/SoundCoin.json", m_Content.Path() / "data/SoundCoin.json");
        StartEngine(m_Content.Path());
        LoadScene(scene);
    }
    gripling::test::TemporaryDirectory m_Content;
};

TEST_F(CountingTicksTest, AFastCountTicksNoMoreThanEveryEightyMillisecondsAndKeepsTicking) {
    constexpr double kShortestGap = 0.08;  // the tick sound's cooldown
    constexpr double kStep = 0.03;         // the scene's step time
    constexpr double kFrame = 1.0 / 60.0;
    LoadWithTheTickSound("FastCounting");
    const platform::Sound& tick = *platform::AssetDatabase::Current().Load<platform::Sound>("SoundCoin");
    const double countFrom = platform::Time::UnscaledTime();
    wallet().AddCoins(1000);  // 34 steps of 30 in 1 s
    std::vector<double> ticks;
    double heard = tick.LastPlayed();
    while (platform::Time::UnscaledTime() < countFrom + 1.5) {
        Step();
        if (tick.LastPlayed() == heard) continue;
        heard = tick.LastPlayed();
        ticks.push_back(heard);
    }
    EXPECT_EQ(label().text(), "1.1K") << "landed on 1100";
    ASSERT_FALSE(ticks.empty());
    EXPECT_LE(ticks.front() - countFrom, kStep + 2 * kFrame) << "the first step ticks";
    for (std::size_t index = 1; index < ticks.size(); ++index) {
        const double gap = ticks[index] - ticks[index - 1];
        EXPECT_GE(gap, kShortestGap) << "tick " << index;
        EXPECT_LE(gap, kShortestGap + kStep + kFrame) << "tick " << index << ": a step that could tick was silent";
    }
    EXPECT_GE(ticks.back(), countFrom + 1.0 - kShortestGap - kStep - kFrame) << "ticking to the end of the count";
}

}  // namespace
