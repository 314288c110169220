// Saved data through the engine: record paths and keys, data assets that load on wake and save on change,
// a broken save file met by a data asset, and the JSON converter.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/data/data_interfaces.h"
#include "framework/data/object_saver.h"
#include "framework/di/i_dependency.h"
#include "framework/utility/json_converter.h"
#include "platform/content/asset_database.h"
#include "platform/content/data_asset.h"
#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/save/save_store.h"
#include "platform/scene/engine.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;
using Data::ObjectSaver;
using Engine::utility::JsonConverter;

// The names given to Field() are the JSON keys, so renaming one makes records already saved under
// the old key lose that value on load.
struct CoinRecord {
    int totalCoins = 0;
    std::vector<bool> owned;
    static void Reflect(platform::TypeBuilder<CoinRecord>& type) {
        type.Field("totalCoins", &CoinRecord::totalCoins).Field("owned", &CoinRecord::owned);
    }
};

// Has no Reflect() and is not registered, so the path builder throws for it and the converter
// answers with an empty object and a warning.
struct UnregisteredRecord {
    int value = 0;
};

// A persistent data asset as the game's wallets and stores are written.
class SavedCoinsData : public platform::DataAsset,
                       public Engine::IData,
                       public Engine::IAwake,
                       public Engine::DI::IDependency {
public:
    static void Reflect(platform::TypeBuilder<SavedCoinsData>& type) {
        type.Field("_idData", &SavedCoinsData::_idData).Field("m_Data", &SavedCoinsData::m_Data);
    }
    // Serves both as the key inside the file and as the id in the file's name, so id 0 gives
    // "Coins.0" in both places. Two assets with the same id would share one record.
    std::string GetKey() override { return "Coins." + std::to_string(_idData); }
    void Awake() override {
        // The current m_Data goes in as the fallback. When there is no usable record, the authored
        // value therefore survives, such as the 5 coins of the fixture.
        m_Data = platform::SaveStore::Current().Load(GetKey(), ObjectSaver::GetSavingPathFile<CoinRecord>(GetKey()),
                                                     m_Data);
    }
    void SaveData() override {
        platform::SaveStore::Current().Save(GetKey(), m_Data, ObjectSaver::GetSavingPathFile<CoinRecord>(GetKey()));
    }
    // Changes memory alone: the record on disk stays as it was until the next SaveData().
    void ResetData(int idData) override {
        _idData = idData;
        m_Data = {};
    }
    void Inject() override {}

    void Add(int coins) {
        m_Data.totalCoins += coins;
        // Saving on each change means that stopping the engine needs no save step of its own.
        SaveData();
    }
    int Total() const { return m_Data.totalCoins; }

private:
    int _idData = 0;
    CoinRecord m_Data;
};

}  // namespace

// The types these tests describe in content, registered before an engine of theirs loads any.
static void RegisterPersistenceTestTypes() {
    // The registered name begins the file name: "Tests.Coin.Data", then the id "Coins.0", then
    // ".json". Changing it would make existing saves unreachable.
    platform::RegisterType<CoinRecord>("Tests.Coin.Data");
    platform::RegisterType<SavedCoinsData>("SavedCoinsData");
}

namespace {

using gripling::test::ReadBytes;

class PersistenceTest : public gripling::test::EngineTest {
protected:
    // The constructor runs before SetUp(), so the types are known by the time the fixture's
    // content is loaded. It runs again for each test, so registering the same type repeatedly has
    // to work.
    PersistenceTest() { RegisterPersistenceTestTypes(); }
    void SetUp() override {
        EngineTest::SetUp();
        StartEngine(FixturePath("fixture"));
    }
    platform::Ref<SavedCoinsData> Coins(int id) {
        return platform::AssetDatabase::Current().Load<SavedCoinsData>("SavedCoins" + std::to_string(id));
    }
    // Made absolute and normalised because fs::path compares the written form, not the place on
    // disk; a relative or dotted path would differ from the saver's answer.
    fs::path SaveFolder() const { return fs::absolute(DataDirectory()).lexically_normal() / "data"; }
};

TEST_F(PersistenceTest, RecordFilesAreNamedByTypeAndIdInsideTheSaveFolder) {
    // SetUp() has already started the engine, so this shows that starting alone creates no folder.
    EXPECT_FALSE(fs::exists(SaveFolder()));
    EXPECT_EQ(ObjectSaver::GetSavingPathFile<CoinRecord>("Coins.0"), SaveFolder() / "Tests.Coin.DataCoins.0.json");
    EXPECT_TRUE(fs::is_directory(SaveFolder()));  // made by the first request
    EXPECT_EQ(ObjectSaver::GetSavingPathFile<CoinRecord>("Store.0"), SaveFolder() / "Tests.Coin.DataStore.0.json");
    EXPECT_EQ(ObjectSaver::GetSavingPathFile<CoinRecord>(), SaveFolder() / "Tests.Coin.Data.json");
    // The built-in bool goes by "System.Boolean" and needs no registration in these tests.
    EXPECT_EQ(ObjectSaver::GetSavingPathFile<bool>("LevelPassed"), SaveFolder() / "System.BooleanLevelPassed.json");
    EXPECT_EQ(ObjectSaver::GetSavingPathFile<CoinRecord>("Coins.-1"), SaveFolder() / "Tests.Coin.DataCoins.-1.json");
    // Appending an empty part adds a trailing separator. Comparing the strings checks that the
    // directory is returned with it, so a file name can be appended directly.
    EXPECT_EQ(ObjectSaver::GetSavingPathDirectory().string(), (SaveFolder() / "").string());
}

TEST_F(PersistenceTest, IdsThatWouldLeaveTheSaveFolderAndUnregisteredRecordsAreRefused) {
    // The id with an embedded zero is built with an explicit length of 3, since a plain literal
    // would end at the zero and become the harmless "a".
    for (const std::string& id : std::vector<std::string>{"../Coins.0", "a/b", "..", "a\\b", std::string("a\0b", 3), "a\nb"}) {
        SCOPED_TRACE(id);
        EXPECT_THROW(ObjectSaver::GetSavingPathFile<CoinRecord>(id), platform::ArgumentException);
    }
    EXPECT_THROW(ObjectSaver::GetSavingPathFile<UnregisteredRecord>("x"), platform::ArgumentException);
}

TEST_F(PersistenceTest, DataAssetsLoadOnWakeSaveOnChangeAndKeepSeparateRecordsPerId) {
    EXPECT_EQ(Coins(0)->Total(), 5);  // first run: the authored value
    Coins(0)->Add(10);
    Coins(1)->Add(1);
    // The restart makes the assets wake again and read their files, so the totals below come from
    // disk: 5 + 10 = 15 for id 0 and 5 + 1 = 6 for id 1.
    StopEngine();

    StartEngine(FixturePath("fixture"));
    EXPECT_EQ(Coins(0)->Total(), 15);
    EXPECT_EQ(Coins(1)->Total(), 6);
    EXPECT_TRUE(fs::exists(SaveFolder() / "Tests.Coin.DataCoins.0.json"));
    EXPECT_TRUE(fs::exists(SaveFolder() / "Tests.Coin.DataCoins.1.json"));
}

TEST_F(PersistenceTest, ATruncatedSaveGivesTheAuthoredValueAWarningAndKeepsItsBytesAside) {
    // Asking for the path also creates the save folder, without which the stream below could not
    // open the file.
    const fs::path file = ObjectSaver::GetSavingPathFile<CoinRecord>("Coins.0");
    // Both closing braces are missing, so the 9 can be read by eye but must not be accepted as a
    // value.
    const std::string truncated = R"({"Coins.0": {"totalCoins": 9)";
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before the asset first wakes and reads them.
    std::ofstream(file, std::ios::binary) << truncated;

    // Starts before the first Coins(0), because loading the asset is what reads the broken file
    // and logs the warning.
    platform::log::Capture log;
    EXPECT_EQ(Coins(0)->Total(), 5);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, platform::log::Level::Warning);
    EXPECT_NE(log.Lines()[0].text.find(file.string()), std::string::npos);

    std::vector<fs::path> aside;
    // What follows "corrupt-" is not fixed here, so the copy is found by its prefix: rfind with
    // position 0 matches at the start or not at all.
    for (const auto& entry : fs::directory_iterator(SaveFolder()))
        if (entry.path().filename().string().rfind("Tests.Coin.DataCoins.0.json.corrupt-", 0) == 0)
            aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), truncated);

    Coins(0)->Add(1);  // play goes on and saves afresh
    // The fallback record holds 0 coins, so 6 can come only from the file: the authored 5 plus 1.
    EXPECT_EQ(platform::SaveStore::Current().Load("Coins.0", file, CoinRecord{}).totalCoins, 6);
}

TEST_F(PersistenceTest, JsonConverterWritesCompactFieldsAndOverwritesFromText) {
    CoinRecord record{5, {true, false}};
    EXPECT_EQ(JsonConverter::ObjectToJson(record), R"({"totalCoins":5,"owned":[true,false]})");
    // Text is laid over the existing object: the unknown key is ignored, and "owned", which the
    // text leaves out, keeps its two values.
    EXPECT_TRUE(JsonConverter::JsonToObject(record, R"({"totalCoins": 7, "unknown": 1})"));
    EXPECT_EQ(record.totalCoins, 7);
    EXPECT_EQ(record.owned, (std::vector<bool>{true, false}));

    auto coins = Coins(1);
    // The nested record puts "owned" first, while the same type written on its own above keeps the
    // order of its Reflect(). Code that compares JSON text has to allow for this.
    EXPECT_EQ(JsonConverter::ObjectToJson(*coins), R"({"_idData":1,"m_Data":{"owned":[],"totalCoins":5}})");
    EXPECT_TRUE(JsonConverter::JsonToObject(*coins, R"({"m_Data": {"totalCoins": 40}})"));
    EXPECT_EQ(coins->Total(), 40);
}

TEST_F(PersistenceTest, JsonConverterFailuresWarnAndAnswerNeutrally) {
    struct Case {
        std::function<bool()> answersNeutrally;
        const char* fragment;
    };
    CoinRecord record{5, {}};
    // Each case is a function so that its conversion runs inside the loop, where a fresh capture
    // counts its single warning. The cases share one record by reference.
    const Case cases[] = {
        {[] { return JsonConverter::ObjectToJson(UnregisteredRecord{}) == "{ }"; }, "not registered"},
        {[&] { return !JsonConverter::JsonToObject(record, "{\"totalCoins\": "); }, "parse error"},
        {[&] { return !JsonConverter::JsonToObject(record, "[1]"); }, "expected an object"},
        // Fields read before the failure stay overwritten ("owned" is read before "totalCoins").
        {[&] { return !JsonConverter::JsonToObject(record, R"({"owned": [true], "totalCoins": "x"})") &&
                      record.owned == std::vector<bool>{true}; },
         "totalCoins"},
    };
    for (const Case& failure : cases) {
        platform::log::Capture log;
        EXPECT_TRUE(failure.answersNeutrally());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, platform::log::Level::Warning);
        // Position 0 makes rfind a test for the prefix.
        EXPECT_EQ(log.Lines()[0].text.rfind("Error: ", 0), 0u) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(failure.fragment), std::string::npos) << log.Lines()[0].text;
    }
}

}  // namespace
