// The coin wallet through the engine: every change is saved at once and then announced; the refused changes
// change nothing; the record survives the engine, keeps its own file per record number, and a file that cannot
// be read gives the authored balance with its bytes kept aside.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "economy/coins_data.h"
#include "framework/di/di_container.h"
#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using Engine::Coin::CoinsData;
using Engine::Coin::OperationType;
using Engine::Coin::ParametersUpdate;

// The fixture's wallets: "Coins" (record 0, 10 coins as authored, reset to 3) and "OtherCoins" (record 1, 20).
constexpr int kAuthoredCoins = 10;

using gripling::test::ReadBytes;

// The wallet is reached through Wallet, which also starts the engine, so a test can prepare or
// inspect the files while no engine runs.
class CoinsDataTest : public gripling::test::EngineTest {
protected:
    void TearDown() override {
        EngineTest::TearDown();
        // The container is static and would otherwise hand a wallet of this test's engine to the
        // next test.
        Engine::DI::DIContainer::ResetSingleton<Engine::Coin::ICoinsData>();
    }
    CoinsData& Wallet(const std::string& name = "Coins") {
        // Starting on demand makes the first call after StopEngine a restart that reads the record
        // again. Fetch the wallet anew after a stop instead of keeping the old reference.
        if (!HasEngine()) StartEngine(FixturePath("fixture"));
        return *platform::AssetDatabase::Current().Load<CoinsData>(name);
    }
    fs::path RecordFile(int idData) const {
        return DataDirectory() / "data" / ("Engine.Coin.DataCoins." + std::to_string(idData) + ".json");
    }
    // The balance saved in a record's file, or nothing when there is no file.
    std::optional<int> Saved(int idData) const {
        // A missing file gives nothing, but a file without the expected keys makes at() throw and
        // fails the test, so a wrong layout is not taken for an unsaved balance.
        if (!fs::exists(RecordFile(idData))) return std::nullopt;
        const auto json = nlohmann::json::parse(ReadBytes(RecordFile(idData)));
        return json.at("Coins." + std::to_string(idData)).at("totalCoins").get<int>();
    }
    // Records every announcement.
    void Listen(CoinsData& wallet) {
        wallet.onUpdate().Subscribe([this](const ParametersUpdate& data) { m_Updates.push_back(data); });
    }
    std::vector<ParametersUpdate> m_Updates;
};

TEST_F(CoinsDataTest, EveryChangeIsSavedThenAnnouncedAndRefusedChangesDoNothing) {
    CoinsData& wallet = Wallet();
    Listen(wallet);
    struct Step {
        const char* name;
        bool add;
        int amount;
        int total;                      // the balance after it
        std::optional<OperationType> announced;  // nothing when nothing changes
    };
    // The rows build on each other, so their order matters: the balance runs 10, 10, 10, 10, 15,
    // 0, 0, 1.
    const Step steps[] = {
        {"remove more than the balance", false, 11, 10, std::nullopt},
        {"remove nothing", false, 0, 10, std::nullopt},
        {"remove a negative amount", false, -4, 10, std::nullopt},
        {"add", true, 5, 15, OperationType::Add},
        {"remove the whole balance", false, 15, 0, OperationType::Minus},
        {"remove from an empty wallet", false, 1, 0, std::nullopt},
        {"add one", true, 1, 1, OperationType::Add},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        m_Updates.clear();
        // Taken before the change, because "nothing saved" means no file at all in the first three
        // rows but an unchanged 0 for the empty wallet.
        const std::optional<int> savedBefore = Saved(0);
        if (step.add)
            wallet.AddCoins(step.amount);
        else
            wallet.RemoveCoins(step.amount);
        EXPECT_EQ(wallet.totalCoins(), step.total);
        if (step.announced) {
            ASSERT_EQ(m_Updates.size(), 1u);
            EXPECT_EQ(m_Updates[0].total, step.total);
            // The amount is positive for a removal too; the operation alone gives the direction.
            EXPECT_EQ(m_Updates[0].amount, step.amount);
            EXPECT_EQ(m_Updates[0].operation, *step.announced);
            EXPECT_EQ(Saved(0), step.total) << "saved at once";
        } else {
            EXPECT_TRUE(m_Updates.empty());
            EXPECT_EQ(Saved(0), savedBefore) << "nothing saved";
        }
    }
}

TEST_F(CoinsDataTest, AddingNothingOrANegativeAmountIsAnArgumentErrorAndChangesNothing) {
    CoinsData& wallet = Wallet();
    Listen(wallet);
    // Unlike RemoveCoins, which ignores such amounts silently, AddCoins throws, and it does so
    // before touching the balance, the file or the listeners.
    for (int amount : {0, -1, -1000}) {
        SCOPED_TRACE(amount);
        try {
            wallet.AddCoins(amount);
            ADD_FAILURE() << "no error";
        } catch (const platform::ArgumentException& error) {
            // The text is compared letter for letter, so its spelling is part of what is checked.
            EXPECT_STREQ(error.what(), "Amount can't be nigative...");
        }
        EXPECT_EQ(wallet.totalCoins(), kAuthoredCoins);
    }
    EXPECT_TRUE(m_Updates.empty());
    EXPECT_FALSE(Saved(0).has_value());
}

TEST_F(CoinsDataTest, TheBalanceSurvivesARestartOfTheEngine) {
    EXPECT_EQ(Wallet().totalCoins(), kAuthoredCoins) << "a first run: the authored balance";
    Wallet().AddCoins(7);
    StopEngine();
    // This call starts a new engine, so 17 can only come from the file. The removal below then
    // works on the loaded balance: 17 - 2 = 15.
    EXPECT_EQ(Wallet().totalCoins(), kAuthoredCoins + 7);
    Wallet().RemoveCoins(2);
    StopEngine();
    EXPECT_EQ(Wallet().totalCoins(), kAuthoredCoins + 5);
}

TEST_F(CoinsDataTest, AnUnreadableFileGivesTheAuthoredBalanceAndIsKeptAside) {
    // Three kinds of damage: no JSON, JSON that breaks off, and valid JSON whose top level is an
    // array instead of an object.
    const std::string broken[] = {"not json at all", "{\"Coins.0\": {\"totalCoins\": 4", "[1, 2, 3]"};
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(bytes);
        // The engine has to stop before the files are replaced, or Wallet would return the wallet
        // already loaded and never read the new bytes.
        if (HasEngine()) StopEngine();
        // Removing the whole folder also clears the file kept aside by the previous case, so
        // exactly one is expected each time.
        for (const auto& entry : fs::directory_iterator(DataDirectory()))
            if (entry.path().filename() == "data") fs::remove_all(entry.path());
        fs::create_directories(RecordFile(0).parent_path());
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // the engine starts.
        std::ofstream(RecordFile(0), std::ios::binary) << bytes;

        // Capturing has to begin before Wallet, since that call starts the engine, loads the
        // record and logs the warning.
        platform::log::Capture log;
        EXPECT_EQ(Wallet().totalCoins(), kAuthoredCoins);
        EXPECT_TRUE(log.Contains(RecordFile(0).filename().string())) << "a warning names the file";
        std::vector<fs::path> aside;
        // rfind with position 0 tests for a prefix; whatever follows "corrupt-" is left open.
        for (const auto& entry : fs::directory_iterator(RecordFile(0).parent_path()))
            if (entry.path().filename().string().rfind("Engine.Coin.DataCoins.0.json.corrupt-", 0) == 0)
                aside.push_back(entry.path());
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes) << "the bytes are kept as they were";

        Wallet().AddCoins(1);
        EXPECT_EQ(Saved(0), kAuthoredCoins + 1) << "a fresh file";
    }
}

TEST_F(CoinsDataTest, EachRecordNumberKeepsItsOwnFileAndKey) {
    CoinsData& first = Wallet("Coins");
    CoinsData& second = Wallet("OtherCoins");
    EXPECT_EQ(first.GetKey(), "Coins.0");
    EXPECT_EQ(second.GetKey(), "Coins.1");
    first.AddCoins(1);
    second.AddCoins(2);
    // Each adds to its own authored balance, 10 + 1 and 20 + 2, and neither change reaches the
    // other's file.
    EXPECT_EQ(Saved(0), 11);
    EXPECT_EQ(Saved(1), 22);

    // Resetting takes the new record number and the reset balance, and saves nothing.
    first.ResetData(4);
    EXPECT_EQ(first.GetKey(), "Coins.4");
    EXPECT_EQ(first.totalCoins(), 3);
    EXPECT_FALSE(Saved(4).has_value());
    // The wallet now uses record 4, and the file of record 0 is left with its last saved balance.
    EXPECT_EQ(Saved(0), 11);
}

TEST_F(CoinsDataTest, ListenersAreCalledInOrderAndChangesToTheListTakeEffectFromTheNextChange) {
    CoinsData& wallet = Wallet();
    std::vector<std::string> calls;
    // Declared ahead of both subscriptions because the first listener captures it by reference;
    // the real token is filled in below, before any change is announced.
    Engine::Coin::CoinsUpdateEvent::Token second = 0;
    wallet.onUpdate().Subscribe([&](const ParametersUpdate&) {
        calls.push_back("first");
        wallet.onUpdate().Unsubscribe(second);  // removed during the call: still called this time
        wallet.onUpdate().Subscribe([&](const ParametersUpdate&) { calls.push_back("added"); });
    });
    second = wallet.onUpdate().Subscribe([&](const ParametersUpdate&) { calls.push_back("second"); });
    wallet.AddCoins(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    wallet.AddCoins(1);
    // "added" appears once: the listener subscribed during the first change is called, while the
    // one subscribed during this change would wait for the next. Unsubscribing the same token a
    // second time must do no harm.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "added"}));
}

TEST_F(CoinsDataTest, TheInjectorRegistersTheWalletAsTheOneICoinsData) {
    StartEngine(FixturePath("fixture"));
    // Loading the scene is what runs the injector, so the container is asked only afterwards.
    LoadScene("Display");
    auto registered = Engine::DI::DIContainer::GetAsSingle<Engine::Coin::ICoinsData>();
    ASSERT_TRUE(registered);
    // Compares addresses, so the container must hold the wallet asset itself and not another one
    // with the same balance.
    EXPECT_EQ(registered.Get(), static_cast<Engine::Coin::ICoinsData*>(&Wallet("DisplayCoins")));
}

TEST_F(CoinsDataTest, ABalanceThatWouldPassTheLargestCountStaysThere) {
    CoinsData& wallet = Wallet();
    // 10 + INT_MAX does not fit in an int, so the sum is held at INT_MAX, and that value is also
    // what gets saved.
    wallet.AddCoins(INT_MAX);
    EXPECT_EQ(wallet.totalCoins(), INT_MAX) << "never wraps to a negative balance";
    EXPECT_EQ(Saved(0), INT_MAX);
}

}  // namespace
