// The key-value save store on a real folder: values round-trip and keep their neighbours, an interrupted save
// keeps the old record, and unreadable files are kept aside, reported once and answered with the default.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/content/type_registry.h"
#include "platform/core/log.h"
#include "platform/core/file_io.h"
#include "platform/save/save_error.h"
#include "platform/save/save_store.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"

namespace {

namespace fs = std::filesystem;

// The record has a plain number and a list. std::vector<bool> hands out proxy objects and not
// references to its elements, so its round trip is worth a check of its own.
struct Wallet {
    int totalCoins = 0;
    std::vector<bool> owned;
    static void Reflect(platform::TypeBuilder<Wallet>& type) {
        type.Field("totalCoins", &Wallet::totalCoins).Field("owned", &Wallet::owned);
    }
};

}  // namespace

// The types these tests describe in content, registered before an engine of theirs loads any.
static void RegisterTestTypes() {
    // Both fixtures call this from their constructors, so it runs once per test and the same name
    // is registered repeatedly when the tests share a process.
    platform::RegisterType<Wallet>("Tests.Save.Wallet");
}

namespace {

using gripling::test::ReadBytes;

// Goes round the store to put exact bytes on disk. Binary mode keeps line ends as they are, and
// the stream has closed by the time the function returns.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << bytes;
}

// Files beside `file` whose names start with its name followed by `marker`.
std::vector<fs::path> Siblings(const fs::path& file, const std::string& marker) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        if (entry.path().filename().string().rfind(file.filename().string() + marker, 0) == 0)
            found.push_back(entry.path());
    // A directory is listed in no particular order; sorting gives the callers a stable one.
    std::sort(found.begin(), found.end());
    return found;
}

class SaveStoreTest : public ::testing::Test {
protected:
    SaveStoreTest() { RegisterTestTypes(); }
    // The hook outlives the store that ran it, so it is cleared after each test; one left behind
    // would make the saves of a later test fail.
    void TearDown() override { platform::SetBeforeReplaceHook({}); }

    gripling::test::TemporaryDirectory folder;
    // Built from the folder's path, so the folder has to be declared before it.
    fs::path file = folder.Path() / "Tests.Save.WalletCoins.0.json";
    platform::SaveStore store;
};

TEST_F(SaveStoreTest, ValuesRoundTripAndASaveKeepsTheOtherKeysOfTheFile) {
    Wallet wallet{120, {true, false, true}};
    store.Save("Coins.0", wallet, file);
    store.Save("LevelPassed", true, file);
    store.Save("Coins.1", Wallet{7, {}}, file);
    store.Save("Coins.0", Wallet{121, {false}}, file);  // replaces only its own key

    const Wallet first = store.Load("Coins.0", file, Wallet{});
    EXPECT_EQ(first.totalCoins, 121);
    EXPECT_EQ(first.owned, std::vector<bool>{false});
    EXPECT_EQ(store.Load("Coins.1", file, Wallet{}).totalCoins, 7);
    EXPECT_TRUE(store.Load("LevelPassed", file, false));
    EXPECT_TRUE(Siblings(file, ".tmp").empty());
}

TEST_F(SaveStoreTest, MissingFileOrKeyAnswersTheDefaultWithoutAWord) {
    platform::log::Capture log;
    EXPECT_EQ(store.Load("Coins.0", file, 42), 42);
    // The first load met no file at all; from here the file exists but lacks the key, which is the
    // second way to get the default.
    store.Save("Other", 1, file);
    EXPECT_EQ(store.Load("Coins.0", file, Wallet{5, {}}).totalCoins, 5);
    EXPECT_FALSE(store.HasKey("Coins.0", file));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, ASaveThatFailsBeforeTheRenameLeavesTheOldRecordAndNoTemporaryFile) {
    store.Save("Coins.0", Wallet{10, {}}, file);
    const std::string before = ReadBytes(file);
    // The hook runs between writing the temporary file and renaming it over the record, so
    // throwing here stands for a failure at the last moment. A failed ASSERT would leave only the
    // lambda; the save would then go through and the EXPECT_THROW below would fail too.
    platform::SetBeforeReplaceHook([](const fs::path& temporary, const fs::path&) {
        ASSERT_TRUE(fs::exists(temporary));  // fully written and flushed by now
        throw std::runtime_error("power cut");
    });
    EXPECT_THROW(store.Save("Coins.0", Wallet{11, {}}, file), std::runtime_error);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_TRUE(Siblings(file, ".tmp").empty());
    EXPECT_EQ(store.Load("Coins.0", file, Wallet{}).totalCoins, 10);
}

using SaveStoreDeathTest = SaveStoreTest;

// GoogleTest runs suites whose names end in DeathTest before the others, which suits a test that
// forks: fewer threads are likely to have been started by then.
TEST_F(SaveStoreDeathTest, AProcessKilledBeforeTheRenameLeavesTheOldRecord) {
    // The fast style forks on the spot. The threadsafe style starts the program again and runs the
    // test from its top, which would give the child a new temporary folder.
    GTEST_FLAG_SET(death_test_style, "fast");  // the child must share this test's folder
    store.Save("Coins.0", Wallet{10, {}}, file);
    const std::string before = ReadBytes(file);
    // _Exit ends the child without unwinding or destructors, so nothing tidies up, as in a real
    // kill. The hook is set in the child's copy of the process only, so the parent's next save
    // runs without it.
    EXPECT_EXIT(
        {
            platform::SetBeforeReplaceHook([](const fs::path&, const fs::path&) { std::_Exit(3); });
            store.Save("Coins.0", Wallet{11, {}}, file);
        },
        ::testing::ExitedWithCode(3), "");
    // The dead process left its finished temporary file; the record is the old one, and the next save goes on.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(Siblings(file, ".tmp").size(), 1u);
    EXPECT_EQ(store.Load("Coins.0", file, Wallet{}).totalCoins, 10);
    // This save also has to clear what the dead process left: the count of temporary files goes
    // from 1 here to 0 below.
    store.Save("Coins.0", Wallet{12, {}}, file);
    EXPECT_EQ(store.Load("Coins.0", file, Wallet{}).totalCoins, 12);
    EXPECT_TRUE(Siblings(file, ".tmp").empty());
}

struct UnreadableCase {
    const char* name;
    std::string bytes;
    const char* problem;  // a fragment of the warning
};

// Prints the name and not the bytes, some of which are not valid text.
void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

// SaveStoreTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class UnreadableFileTest : public SaveStoreTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsKeptAsideWithItsBytesReportedOnceAndAnsweredWithTheDefault) {
    const UnreadableCase& unreadable = GetParam();
    WriteBytes(file, unreadable.bytes);
    platform::log::Capture log;

    EXPECT_EQ(store.Load("Coins.0", file, Wallet{3, {}}).totalCoins, 3);

    // An ASSERT, because the next line reads the first entry. Exactly one line also means that
    // moving the file aside is not reported separately.
    ASSERT_EQ(log.Lines().size(), 1u) << ::testing::PrintToString(log.Texts());
    const auto& line = log.Lines()[0];
    EXPECT_EQ(line.level, platform::log::Level::Warning);
    EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(unreadable.problem), std::string::npos) << line.text;
    // The file is moved and not copied: its old place is empty, and the warning has to name the
    // new one.
    EXPECT_FALSE(fs::exists(file));
    const auto aside = Siblings(file, ".corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(line.text.find(aside[0].filename().string()), std::string::npos) << line.text;
    EXPECT_EQ(ReadBytes(aside[0]), unreadable.bytes);

    // The next save starts a fresh file; the kept bytes stay where they are.
    store.Save("Coins.0", Wallet{4, {}}, file);
    EXPECT_EQ(store.Load("Coins.0", file, Wallet{}).totalCoins, 4);
    EXPECT_EQ(ReadBytes(aside[0]), unreadable.bytes);
}

// The cases break at different depths. Some do not parse; the list is valid JSON of the wrong
// shape; the 500 nested brackets are balanced and refused for their depth alone. In
// NumberTooNegative the bad number sits under another key, yet the load of Coins.0 gets the
// default too, since the file is judged as a whole.
INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"Truncated", R"({"Coins.0": {"totalCoins": 12, "ow)", "not valid JSON"},
        UnreadableCase{"NotJson", "coins=12", "not valid JSON"},
        UnreadableCase{"Empty", "", "the file is empty"},
        UnreadableCase{"AList", "[1, 2]", "expected an object of keys to values, got a list"},
        UnreadableCase{"InvalidText", std::string("{\"Coins.0\": \"\xff\xfe\"}"), "not valid JSON"},
        UnreadableCase{"TooDeep", R"({"Coins.0": )" + std::string(500, '[') + std::string(500, ']') + "}",
                       "nested deeper than"},
        // Numbers past the largest double: the parser's range error is a broken file like any other.
        UnreadableCase{"NumberTooLarge", R"({"Coins.0": {"totalCoins": 1e400}})", "number overflow"},
        UnreadableCase{"NumberTooNegative", R"({"Other": -1e400, "Coins.0": 1})", "number overflow"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(SaveStoreTest, SavingOverAnUnreadableFileKeepsItAsideFirst) {
    WriteBytes(file, "{\"Coins.0\": ");
    platform::log::Capture log;
    // A save keeps the other keys of the file, so it has to read the file first. Here that fails,
    // and the old bytes must be moved away before the new file takes the name.
    store.Save("Coins.1", 8, file);
    EXPECT_TRUE(log.Contains("kept it as"));
    const auto aside = Siblings(file, ".corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), "{\"Coins.0\": ");
    EXPECT_EQ(store.Load("Coins.1", file, 0), 8);
}

TEST_F(SaveStoreTest, FilesBrokenTwiceInOneSecondAreKeptUnderDifferentNames) {
    WriteBytes(file, "first");
    // Called only for its effect of moving the broken file aside; the answer does not matter.
    store.Load("Coins.0", file, 0);
    WriteBytes(file, "second");
    // The second load follows at once, so a name made only from the time in seconds could be the
    // same as the first, and one file would replace the other.
    store.Load("Coins.0", file, 0);
    const auto aside = Siblings(file, ".corrupt-");
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
    // The order of the two names need not be the order of the two breakages, so the contents are
    // compared sorted.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(SaveStoreTest, AValueThatDoesNotFitIsReportedWithFileAndKeyAndAnsweredWithTheDefault) {
    // The file itself is sound JSON; each value read below is wrong only for the type it is asked
    // for. 99999999999, for one, is a good number but larger than 2147483647, the most a 32-bit
    // int holds.
    WriteBytes(file, R"({"Coins.0": {"totalCoins": "many"}, "Coins.1": {"totalCoinz": 1}, "Flag": 3,
                         "Big": 99999999999})");
    const std::string bytes = ReadBytes(file);
    struct Case {
        // Each case loads a different type, so the load and its comparison are wrapped together in
        // a function that answers a bool.
        std::function<bool()> answersDefault;
        const char* fragment;
    };
    const Case cases[] = {
        {[&] { return store.Load("Coins.0", file, Wallet{5, {true}}).totalCoins == 5; }, "totalCoins"},
        {[&] { return store.Load("Flag", file, false) == false; }, "true or false"},
        {[&] { return store.Load("Big", file, 17) == 17; }, "fits"},
    };
    for (const Case& misfit : cases) {
        // A new capture for each case, so that the count of one line below is that case's own.
        platform::log::Capture log;
        EXPECT_TRUE(misfit.answersDefault());
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& text = log.Lines()[0].text;
        EXPECT_NE(text.find(file.string()), std::string::npos) << text;
        EXPECT_NE(text.find(misfit.fragment), std::string::npos) << text;
        EXPECT_NE(text.find("using the default"), std::string::npos) << text;
    }
    EXPECT_EQ(ReadBytes(file), bytes);  // a misfit value is not a broken file: nothing is moved
}

TEST_F(SaveStoreTest, AFieldTheRecordNoLongerHasIsIgnoredAndTheRestIsKept) {
    WriteBytes(file, R"({"Coins.1": {"totalCoinz": 1, "totalCoins": 12}})");
    platform::log::Capture log;
    // 12 comes from the file and 6 would be the default: an unknown field costs a warning, while a
    // known field of the wrong type costs the whole record.
    EXPECT_EQ(store.Load("Coins.1", file, Wallet{6, {}}).totalCoins, 12);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("did you mean \"totalCoins\"?; ignored"), std::string::npos) << log.Lines()[0].text;
}

TEST_F(SaveStoreTest, DiskFailuresThrowFromSaveAndAreReportedByLoad) {
    // A folder in the file's place blocks reading and replacing even for a user whom file
    // permissions would not stop.
    fs::create_directory(file);  // a folder where the file should be
    EXPECT_THROW(store.Save("Coins.0", 1, file), platform::SaveError);
    platform::log::Capture log;
    EXPECT_EQ(store.Load("Coins.0", file, 9), 9);
    EXPECT_TRUE(log.Contains("cannot read the save file")) << ::testing::PrintToString(log.Texts());
    // A failed read is not treated as broken content, so nothing is moved aside.
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(SaveStoreTest, TextThatIsNotUtf8IsRefusedAndTheFileIsKept) {
    store.Save("name", std::string("Ada"), file);
    const std::string before = ReadBytes(file);
    // The bytes ff and fe occur nowhere in UTF-8. The refusal has to come before the file is
    // replaced, or the old name would be lost.
    EXPECT_THROW(store.Save("name", std::string("\xff\xfe"), file), platform::ArgumentException);
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(store.Load("name", file, std::string()), "Ada");
}

TEST_F(SaveStoreTest, SaveCreatesMissingFolders) {
    // Neither a nor b exists yet, so the save has to make a whole chain of folders and not just
    // the last one.
    const fs::path deep = folder.Path() / "a" / "b" / "save.json";
    store.Save("k", 5, deep);
    EXPECT_EQ(store.Load("k", deep, 0), 5);
}

class SaveStoreEngineTest : public gripling::test::EngineTest {
protected:
    // The constructor runs before the test body starts the engine, which keeps the order that
    // RegisterTestTypes needs.
    SaveStoreEngineTest() { RegisterTestTypes(); }
};

TEST_F(SaveStoreEngineTest, TheEngineHasOneStoreAndRecordsOutliveTheEngine) {
    StartEngine();
    const fs::path file = DataDirectory() / "data" / "record.json";
    // Compares addresses: both ways must lead to the same object and not merely to an equal one.
    EXPECT_EQ(&platform::SaveStore::Current(), &engine().Service<platform::SaveStore>());
    platform::SaveStore::Current().Save("Coins.0", Wallet{33, {}}, file);
    StopEngine();
    StartEngine();
    // This store belongs to the second engine, so the 33 can only have come from the file.
    EXPECT_EQ(platform::SaveStore::Current().Load("Coins.0", file, Wallet{}).totalCoins, 33);
}

}  // namespace
