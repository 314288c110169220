// The balance displays through the engine: the plain one shows the shortened balance when enabled and every change
// as a whole number; the counting one counts up in steps, lands exactly on the balance, and shows a fall at once.
#include <gtest/gtest.h>

#include "economy/coins_data.h"
#include "economy/total_coins_count_text.h"
#include "economy/total_coins_text.h"
#include "framework/di/di_container.h"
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

}  // namespace
