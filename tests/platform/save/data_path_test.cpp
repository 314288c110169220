// Where persistent data lives: --data-dir, else an absolute XDG_DATA_HOME, else the home folder.
#include <gtest/gtest.h>

#include "platform/save/data_path.h"
#include "platform/save/save_error.h"
#include "tests/support/engine_fixture.h"

namespace {

namespace fs = std::filesystem;

// An empty option means that none was given. For the two variables nullopt stands for unset and ""
// for set but empty, which are separate cases for the resolver.
struct DataPathCase {
    const char* name;
    fs::path option;
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    fs::path expected;
};

// GoogleTest calls this to print the parameter, so a failure shows the case's name and not a dump
// of its bytes.
void PrintTo(const DataPathCase& c, std::ostream* out) { *out << c.name; }

class DataPathTest : public ::testing::TestWithParam<DataPathCase> {};

TEST_P(DataPathTest, Resolves) {
    const DataPathCase& c = GetParam();
    // The environment is handed in as values, so no case has to change the variables of the test
    // process.
    EXPECT_EQ(platform::ResolveDataDirectory(c.option, {c.xdgDataHome, c.home}), c.expected);
}

// The option is used as the folder itself, only normalised: /saves/./x/../here becomes
// /saves/here. The other two sources get a subfolder added, gripling below XDG_DATA_HOME and
// .local/share/gripling below home.
INSTANTIATE_TEST_SUITE_P(
    Sources, DataPathTest,
    ::testing::Values(
        DataPathCase{"OptionFirst", "/saves/here", "/xdg", "/home/p", "/saves/here"},
        DataPathCase{"OptionNormalised", "/saves/./x/../here", std::nullopt, std::nullopt, "/saves/here"},
        DataPathCase{"XdgNext", "", "/xdg/data", "/home/p", "/xdg/data/gripling"},
        DataPathCase{"RelativeXdgIgnored", "", "relative/data", "/home/p", "/home/p/.local/share/gripling"},
        DataPathCase{"EmptyXdgIgnored", "", "", "/home/p", "/home/p/.local/share/gripling"},
        DataPathCase{"HomeLast", "", std::nullopt, "/home/p", "/home/p/.local/share/gripling"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(DataPathErrors, NoSourceAtAllIsASaveErrorThatNamesTheOption) {
    try {
        // The home folder is given but relative, so it does not count as a source either.
        platform::ResolveDataDirectory({}, {std::nullopt, std::string("not/absolute")});
        FAIL() << "expected a SaveError";
    } catch (const platform::SaveError& error) {
        EXPECT_NE(std::string(error.what()).find("--data-dir"), std::string::npos);
    }
}

TEST(DataPathErrors, ARelativeOptionIsMadeAbsolute) {
    EXPECT_EQ(platform::ResolveDataDirectory("saves", {}), fs::current_path() / "saves");
}

class DataPathEngineTest : public gripling::test::EngineTest {};

TEST_F(DataPathEngineTest, TheEnginesDataFolderIsItsOption) {
    StartEngine();
    EXPECT_EQ(platform::PersistentDataPath(), fs::absolute(DataDirectory()).lexically_normal());
}

}  // namespace
