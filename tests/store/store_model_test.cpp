// The store through the engine: each product's state follows the store's table of moves, every change is told
// to the product's listeners and the store's, selecting and unlocking save at once, bad ids are reported as the
// store promises, and the saved record survives restarts, older catalogues and broken files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/store/store_skin_choice.h"
#include "framework/di/di_container.h"
#include "platform/content/asset_database.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "tests/store/store_test_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using Engine::Store::ProductStatue;
using Engine::Store::Store;
using Engine::Store::StoreData;
using Main::store::ProductSO;
using gripling::test::ListeningStore;
using gripling::test::ProductUpdateLog;

// One-letter names let the tables below read as rows: {S, F, F} is product 0 selected and products
// 1 and 2 still for sale.
constexpr ProductStatue S = ProductStatue::Selected;
constexpr ProductStatue B = ProductStatue::Bought;
constexpr ProductStatue F = ProductStatue::ForBuy;
using States = std::vector<ProductStatue>;
using Events = std::vector<std::pair<int, ProductStatue>>;

using gripling::test::ReadBytes;

// Spells out a row of states for failure messages, with a space after each name.
std::string Describe(const States& states) {
    std::string text;
    for (ProductStatue statue : states) text += std::string(Engine::Store::ProductStatueName(statue)) + " ";
    return text;
}

class StoreModelTest : public gripling::test::EngineTest {
protected:
    // Registered in the constructor, before any engine of the test loads a store asset.
    StoreModelTest() { gripling::test::RegisterStoreTestTypes(); }

    // Starts the engine on first use. After StopEngine the next call loads the asset in a new
    // engine, which reads the record from disk again, so tests restart the store by stopping the
    // engine and asking once more.
    template <class T = Store>
    T& Asset(const std::string& name) {
        if (!HasEngine()) StartEngine(FixturePath("fixture"));
        return *platform::AssetDatabase::Current().Load<T>(name);
    }
    ListeningStore& TestStore() { return Asset<ListeningStore>("TestStore"); }

    // Each product's own state; the store must say the same.
    static States StatesOf(Store& store) {
        // Reads the state from both the product and the store. EXPECT is needed here because a
        // fatal ASSERT can't be used in a function that returns a value.
        States states;
        for (int id = 0; id < store.GetTotalProducts(); ++id) {
            const auto product = store.GetProduct(id).As<ProductSO>();
            EXPECT_EQ(product->state(), store.GetProductState(id)) << "product " << id;
            states.push_back(product->state());
        }
        return states;
    }

    fs::path RecordFile(int idData) const {
        return DataDirectory() / "data" / ("Engine.Coin.DataStore." + std::to_string(idData) + ".json");
    }
    // Reads the file itself and not the store's memory, so a test can tell a change that was saved
    // from one that wasn't. An entry of the wrong type throws and fails the test.
    std::optional<StoreData> Saved(int idData) const {
        if (!fs::exists(RecordFile(idData))) return std::nullopt;
        const auto json = nlohmann::json::parse(ReadBytes(RecordFile(idData))).at("Store." + std::to_string(idData));
        StoreData data;
        data.idSelectedProduct = json.at("idSelectedProduct").get<int>();
        for (const auto& owned : json.at("isBoughtProducts")) data.isBoughtProducts.push_back(owned.get<bool>());
        return data;
    }
    void WriteRecord(int idData, const std::string& bytes) {
        // The directory may not exist yet, since a record can be written before an engine has run.
        fs::create_directories(RecordFile(idData).parent_path());
        // Binary mode keeps the bytes exact for the later comparison. The temporary stream closes
        // at the end of the statement, so the file is complete before an engine reads it.
        std::ofstream(RecordFile(idData), std::ios::binary) << bytes;
    }
    std::vector<fs::path> KeptAside(int idData) const {
        std::vector<fs::path> aside;
        // For record 0 the prefix is "Engine.Coin.DataStore.0.json.corrupt-". Searching backwards
        // from position 0 can match just the start of a name. The directory has to exist, or the
        // iterator throws.
        const std::string prefix = RecordFile(idData).filename().string() + ".corrupt-";
        for (const auto& entry : fs::directory_iterator(RecordFile(idData).parent_path()))
            if (entry.path().filename().string().rfind(prefix, 0) == 0) aside.push_back(entry.path());
        return aside;
    }

    // Every state change each product tells its own listeners, as (id, state).
    void ListenToProducts(Store& store) {
        // The id is captured by value, so each listener keeps its own. Call this once per loaded
        // store: a second call would record each change twice.
        for (int id = 0; id < store.GetTotalProducts(); ++id)
            store.GetProduct(id).As<ProductSO>()->handleStateChanged().Subscribe(
                [this, id](ProductStatue statue) { m_ProductEvents.emplace_back(id, statue); });
    }
    Events m_ProductEvents;
};

TEST_F(StoreModelTest, EveryMoveFollowsTheStateTableTellsBothKindsOfListenersAndSavesWhenItChangesSomething) {
    ListeningStore& store = TestStore();
    auto storeLog = std::make_shared<ProductUpdateLog>();
    store.Listen(storeLog);
    ListenToProducts(store);
    ASSERT_EQ(StatesOf(store), (States{S, F, F})) << "a first run: the first product owned and selected";

    enum class Move { Select, Deselect, Buy, Reward };
    struct Step {
        const char* name;
        Move move;
        int id;
        bool result;
        States states;
        Events told;                      // by the products and by the store, in this order
        std::optional<StoreData> saved;   // the record on disk after the move
    };
    // The rows are one continuous story: each starts from the states and the file the row before
    // left, so their order matters. Buying product 1 from {S, F, F} first drops product 0 to
    // bought and then selects product 1, with no separate "bought" event for it. After a deselect
    // the file still names product 0 until the next selection writes 1.
    const Step steps[] = {
        {"select a locked product", Move::Select, 1, false, {S, F, F}, {}, std::nullopt},
        {"select the selected product", Move::Select, 0, false, {S, F, F}, {}, std::nullopt},
        {"unlock a locked product: it is selected", Move::Buy, 1, true, {B, S, F}, {{0, B}, {1, S}},
         StoreData{1, {true, true, false}}},
        {"reward an owned product", Move::Reward, 1, false, {B, S, F}, {}, StoreData{1, {true, true, false}}},
        {"select an owned product", Move::Select, 0, true, {S, B, F}, {{1, B}, {0, S}},
         StoreData{0, {true, true, false}}},
        {"deselect: nothing saved", Move::Deselect, -1, true, {B, B, F}, {{0, B}}, StoreData{0, {true, true, false}}},
        {"deselect with nothing selected", Move::Deselect, -1, false, {B, B, F}, {}, StoreData{0, {true, true, false}}},
        {"select with nothing selected", Move::Select, 1, true, {B, S, F}, {{1, S}}, StoreData{1, {true, true, false}}},
        {"reward a locked product: it is selected", Move::Reward, 2, true, {B, B, S}, {{1, B}, {2, S}},
         StoreData{2, {true, true, true}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Both logs are emptied so that a step is compared with its own events alone. The
        // listeners stay subscribed throughout.
        m_ProductEvents.clear();
        storeLog->entries.clear();
        bool result = false;
        switch (step.move) {
            case Move::Select: result = store.SelectProduct(step.id); break;
            // Deselecting takes no id, so the -1 in its rows is never read.
            case Move::Deselect: result = store.DeselectProduct(); break;
            case Move::Buy: result = store.BuyProduct(step.id); break;
            case Move::Reward: result = store.RewardProduct(step.id); break;
        }
        EXPECT_EQ(result, step.result);
        EXPECT_EQ(StatesOf(store), step.states) << Describe(StatesOf(store));
        EXPECT_EQ(m_ProductEvents, step.told) << "each product tells a change once";
        EXPECT_EQ(storeLog->entries, step.told);
        // With no file on disk this compares nothing with nothing, which is how the first two rows
        // prove that a refused move doesn't save.
        EXPECT_EQ(Saved(0), step.saved);
    }
}

TEST_F(StoreModelTest, TheStoreAsksEachProductBeforeUnlockingOrSelectingIt) {
    // An ordinary product (0, selected), and two that refuse: one owned (1), one locked (2).
    Store& store = Asset("StubbornStore");
    // Product 1 is owned and product 2 locked, so the refusals below come from the products and
    // not from their states.
    ASSERT_EQ(StatesOf(store), (States{S, B, F}));
    EXPECT_FALSE(store.AllowSelect(1)) << "owned and not selected, but it refuses";
    EXPECT_FALSE(store.SelectProduct(1));
    EXPECT_FALSE(store.AllowRewardProduct(2)) << "locked, but it refuses";
    // Permission to buy doesn't promise a purchase: BuyProduct still returns false just below,
    // because the unlocking itself is refused.
    EXPECT_TRUE(store.AllowBuyProduct(2)) << "buying costs nothing and is always allowed";
    EXPECT_FALSE(store.BuyProduct(2)) << "it is still a reward the product refuses";
    EXPECT_EQ(StatesOf(store), (States{S, B, F}));
    EXPECT_FALSE(Saved(1).has_value()) << "nothing changed, nothing saved";

    // A selected product can't be selected again, so product 0 has to be let go before its own
    // consent can be seen.
    ASSERT_TRUE(store.DeselectProduct());
    EXPECT_TRUE(store.AllowSelect(0)) << "the ordinary product agrees";
}

TEST_F(StoreModelTest, BadIdsAreLoggedOrThrownAsTheStorePromisesAndChangeNothing) {
    Store& store = TestStore();
    const auto badId = [](int id) {
        return "The id is out of array lenght: ID " + std::to_string(id) + ", Array Lenght: 3";
    };
    // One below the range, the first id past the three products, and one far outside.
    for (int id : {-1, 3, 40}) {
        SCOPED_TRACE(id);
        {
            // A new capture for each id, so the count of three covers exactly the three calls
            // below. They log the error and return false or an empty reference, where the calls
            // after this block throw.
            platform::log::Capture log;
            EXPECT_FALSE(store.AllowSelect(id));
            EXPECT_FALSE(store.SelectProduct(id));
            EXPECT_FALSE(store.GetProduct(id));
            int errors = 0;
            for (const auto& line : log.Lines())
                if (line.level == platform::log::Level::Error && line.text == badId(id)) ++errors;
            EXPECT_EQ(errors, 3) << "one error line each";
        }
        // Asking and acting must both throw with the same text as the logged line. The lambdas
        // borrow the loop's id and run within the same pass.
        const std::function<bool()> throwing[] = {
            [&] { return store.AllowBuyProduct(id); }, [&] { return store.BuyProduct(id); },
            [&] { return store.AllowRewardProduct(id); }, [&] { return store.RewardProduct(id); }};
        for (const auto& call : throwing) {
            try {
                call();
                // Reached when the call returned normally. An exception of another type isn't
                // caught here and fails the test by itself.
                ADD_FAILURE() << "no error";
            } catch (const platform::ArgumentOutOfRangeException& error) {
                EXPECT_EQ(error.what(), badId(id));
            }
        }
        try {
            store.GetProductState(id);
            ADD_FAILURE() << "no error";
        } catch (const platform::ArgumentOutOfRangeException& error) {
            EXPECT_STREQ(error.what(), "");
        }
    }
    EXPECT_EQ(StatesOf(store), (States{S, F, F}));
    EXPECT_FALSE(Saved(0).has_value());
}

TEST_F(StoreModelTest, OwnershipAndTheSelectionSurviveARestartUnderTheStoresOwnKeyAndFile) {
    EXPECT_EQ(TestStore().GetKey(), "Store.0");
    TestStore().BuyProduct(2);
    // Buying product 2 selected it, giving {B, F, S}. Going back to product 0 makes {S, F, B}, so
    // the restart has to restore a selection that differs from the last purchase.
    TestStore().SelectProduct(0);
    StopEngine();
    EXPECT_EQ(StatesOf(TestStore()), (States{S, F, B}));
    // The store is fetched afresh from the new engine. This selection needs no purchase and must
    // reach the file too, as the next restart shows.
    TestStore().SelectProduct(2);
    StopEngine();
    EXPECT_EQ(StatesOf(TestStore()), (States{B, F, S}));
    EXPECT_EQ(TestStore().data(), (StoreData{2, {true, false, true}}));
}

TEST_F(StoreModelTest, ARecordFromAnOlderCatalogueKeepsTheOwnershipOfProductsThatStillExist) {
    struct Case {
        const char* name;
        const char* record;
        States states;
    };
    // The list is fitted to three products first: missing entries count as locked and extra ones
    // are dropped. In the second case [false, true, true, true, true] becomes [false, true, true],
    // and selection 3 no longer exists, so product 1, the first owned, is selected. A stored -1 is
    // a valid choice of nothing and stays, even though product 1 is owned.
    const Case cases[] = {
        {"fewer products: the new one is locked", R"({"idSelectedProduct": 1, "isBoughtProducts": [true, true]})",
         {B, S, F}},
        {"more products: the selected one is gone, the first owned is selected",
         R"({"idSelectedProduct": 3, "isBoughtProducts": [false, true, true, true, true]})", {F, S, B}},
        {"a selection that is not owned", R"({"idSelectedProduct": 1, "isBoughtProducts": [true, false, true]})",
         {S, F, B}},
        {"nothing owned: nothing selected", R"({"idSelectedProduct": 4, "isBoughtProducts": [false, false, false, false, false]})",
         {F, F, F}},
        {"nothing selected stays so", R"({"idSelectedProduct": -1, "isBoughtProducts": [false, true]})", {F, B, F}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The store reads its record when it loads, so the old engine has to be gone before the
        // file is replaced.
        if (HasEngine()) StopEngine();
        WriteRecord(0, std::string(R"({"Store.0": )") + test.record + "}");
        ListeningStore& store = TestStore();
        EXPECT_EQ(StatesOf(store), test.states) << Describe(StatesOf(store));
        EXPECT_EQ(store.data().isBoughtProducts.size(), 3u) << "one entry per product";
    }
    // The next save writes the record of today's catalogue.
    TestStore().RewardProduct(0);
    // The last case left {F, B, F} from a list of two entries. Rewarding product 0 selects it, and
    // the file now has three entries, with product 1 still owned.
    EXPECT_EQ(Saved(0), (StoreData{0, {true, true, false}}));
}

TEST_F(StoreModelTest, ABrokenRecordGivesTheFirstRunStateAndItsBytesAreKeptAside) {
    // Text that isn't JSON, JSON cut off in the middle, a wrong type for the selection, a wrong
    // type inside the list, and an array where the object belongs. Parsing alone would reject just
    // the first two; the others are valid JSON of the wrong shape.
    const std::string broken[] = {
        "not json at all",
        R"({"Store.0": {"idSelectedProduct": 1, "isBoughtProducts": [tr)",
        R"({"Store.0": {"idSelectedProduct": "two", "isBoughtProducts": [true, true, false]}})",
        R"({"Store.0": {"idSelectedProduct": 1, "isBoughtProducts": [true, "yes", false]}})",
        R"({"Store.0": [0, [true, true, true]]})",
    };
    for (const std::string& bytes : broken) {
        SCOPED_TRACE(bytes);
        if (HasEngine()) StopEngine();
        // Clears the files set aside by the previous case, so exactly one is expected below.
        fs::remove_all(DataDirectory() / "data");
        WriteRecord(0, bytes);
        // The capture has to start before the store is loaded, because the warning is logged
        // during loading.
        platform::log::Capture log;
        ListeningStore& store = TestStore();
        EXPECT_EQ(StatesOf(store), (States{S, F, F}));
        EXPECT_TRUE(log.Contains(RecordFile(0).filename().string())) << "a warning names the file";
        const auto aside = KeptAside(0);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), bytes) << "the bytes as they were";

        // A broken file must not block later saves: the purchase writes a proper record under the
        // original file name.
        store.BuyProduct(1);
        EXPECT_EQ(Saved(0), (StoreData{1, {true, true, false}})) << "a fresh record";
    }
}

TEST_F(StoreModelTest, AnAuthoredRecordOfAnotherLengthThanTheCatalogueStartsWithTheFirstProduct) {
    Store& store = Asset("MismatchedStore");
    EXPECT_EQ(StatesOf(store), (States{S, F, F}));
    EXPECT_EQ(store.GetIDSelectedProduct(), 0);

    // Putting it back by hand takes the record number and saves nothing.
    store.SelectProduct(0);
    // The new number changes the key, while the data returns to the first product owned and
    // selected, with one entry per product. A save here would have left a file numbered 5.
    store.ResetData(5);
    EXPECT_EQ(store.GetKey(), "Store.5");
    EXPECT_EQ(store.data(), (StoreData{0, {true, false, false}}));
    EXPECT_FALSE(Saved(5).has_value());
}

TEST_F(StoreModelTest, ACatalogueWithAnEmptyOrRepeatedEntryFailsToLoadSayingWhich) {
    struct Case {
        const char* store;
        const char* says;
    };
    // The message must name the position at fault and, for a repeat, also the earlier position and
    // the product. Only this part of the text is compared, so the rest may change.
    const Case cases[] = {
        {"GappedStore", "_products[1] is empty"},
        {"RepeatingStore", "_products[2] repeats _products[0] (ProductOne)"},
    };
    StartEngine(FixturePath("fixture"));
    for (const Case& test : cases) {
        SCOPED_TRACE(test.store);
        try {
            // Loading the asset is enough to trigger the check; no scene is needed.
            platform::AssetDatabase::Current().Load<Store>(test.store);
            ADD_FAILURE() << "it loaded";
        } catch (const platform::ArgumentException& error) {
            EXPECT_NE(std::string(error.what()).find(test.says), std::string::npos) << error.what();
        }
    }
}

TEST_F(StoreModelTest, TheInjectorListsTheStoreOnceAndTheSkinChoiceFollowsItsSelection) {
    StartEngine(FixturePath("fixture"));
    LoadScene("Injected");
    LoadScene("Injected");  // a reload registers the same store again
    auto stores = Engine::DI::DIContainer::Bind<Engine::Store::IStore>();
    ListeningStore& store = TestStore();
    int entries = 0;
    // Counts entries by address, so other stores in the list don't matter. The cast gives the
    // address of the store's interface part, which is what the list holds.
    for (const auto& entry : stores)
        if (entry.Get() == static_cast<Engine::Store::IStore*>(&store)) ++entries;
    EXPECT_EQ(entries, 1);

    // Fetched once and kept: the same object has to answer for each later selection, with no new
    // lookup.
    auto choice = Engine::DI::DIContainer::GetAsSingle<Main::Control::VisualizerFolder::ISkinChoice>();
    ASSERT_TRUE(choice);
    auto& assets = platform::AssetDatabase::Current();
    const auto red = assets.Load<Main::Control::VisualizerFolder::CharacterSkinSettings>("SkinRed");
    const auto blue = assets.Load<Main::Control::VisualizerFolder::CharacterSkinSettings>("SkinBlue");
    EXPECT_EQ(choice->ChosenSkin(), red) << "the first product's skin";
    // Rewarding selects the product, so something is selected here and the choice is still empty,
    // because this product has no skin. The last check reaches the same answer by the other way,
    // with nothing selected.
    store.RewardProduct(1);
    EXPECT_FALSE(choice->ChosenSkin()) << "a product without a skin: no choice";
    store.RewardProduct(2);
    EXPECT_EQ(choice->ChosenSkin(), blue);
    store.DeselectProduct();
    EXPECT_FALSE(choice->ChosenSkin()) << "nothing selected: no choice";
}

}  // namespace
