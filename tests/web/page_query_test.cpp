// The page's query read as the game's command line: what each key becomes, what is refused and why, and that
// what comes out is a command line the game itself accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "web/page_query.h"

namespace {

using Arguments = std::vector<std::string>;

// One row of the table: a query and what must come out of it. A refused key adds no arguments but
// does not spoil its neighbours: "?utm_source=mail&level=3" gives one problem and still "--level
// 3".
struct QueryCase {
    const char* query;
    Arguments arguments;
    bool headless;
    const char* problem;  // a part of the one problem line expected, or nullptr for none
};

class PageQueryTest : public testing::TestWithParam<QueryCase> {};

// Compares the whole argument list, so order counts as well as content. The content folder is the
// made-up "/content", and the replay rows expect paths below it.
TEST_P(PageQueryTest, BecomesTheseArgumentsWithTheseProblems) {
    const QueryCase& example = GetParam();
    const gripling::PageQuery page = gripling::ArgumentsFromQuery(example.query, "/content");
    EXPECT_EQ(page.arguments, example.arguments);
    EXPECT_EQ(page.headless, example.headless);
    if (example.problem) {
        // Exactly one problem is allowed, and the assertion ends the test before the next line
        // could index an empty list.
        ASSERT_EQ(page.problems.size(), 1u);
        EXPECT_NE(page.problems[0].find(example.problem), std::string::npos) << page.problems[0];
    } else {
        // The streamed message is evaluated only when the expectation fails, which is when there
        // is a first problem to index.
        EXPECT_TRUE(page.problems.empty()) << page.problems[0];
    }
}

// The leading "?" is optional and an empty part, as in "&&", is skipped. A switch may stand alone
// or be given as 1 or true, while 0 or false leaves it out. A replay is named without its
// extension and may lie in a subfolder, even with the slash written as %2F; a parent folder, a
// leading slash or an empty path part is refused.
INSTANTIATE_TEST_SUITE_P(
    Queries, PageQueryTest,
    testing::Values(
        QueryCase{"", {}, false, nullptr},
        QueryCase{"?", {}, false, nullptr},
        QueryCase{"?headless&replay=sandbox_taps&until-outcome",
                  {"--headless", "--replay", "/content/replays/sandbox_taps.json", "--until-outcome"}, true, nullptr},
        QueryCase{"level=2&seed=7&frames=90", {"--level", "2", "--seed", "7", "--frames", "90"}, false, nullptr},
        QueryCase{"?scene=Level%20One&&bench=1", {"--scene", "Level One", "--bench"}, false, nullptr},
        QueryCase{"?scene=A+B", {"--scene", "A B"}, false, nullptr},
        QueryCase{"?headless=0&bench=false", {}, false, nullptr},
        QueryCase{"?headless=true", {"--headless"}, true, nullptr},
        QueryCase{"?headless=maybe", {}, false, "'headless': expected no value"},
        QueryCase{"?level=", {}, false, "'level': expected a value"},
        QueryCase{"?level", {}, false, "'level': expected a value"},
        QueryCase{"?replay=../../etc/passwd", {}, false, "'replay': expected the name of a file"},
        QueryCase{"?replay=levels%2FLevel01", {"--replay", "/content/replays/levels/Level01.json"}, false, nullptr},
        QueryCase{"?replay=/etc/passwd", {}, false, "'replay': expected the name of a file"},
        QueryCase{"?replay=levels//Level01", {}, false, "'replay': expected the name of a file"},
        QueryCase{"?replay=levels/", {}, false, "'replay': expected the name of a file"},
        QueryCase{"?replay=a.json", {}, false, "'replay': expected the name of a file"},
        QueryCase{"?replay=", {}, false, "'replay': expected the name of a file"},
        QueryCase{"?utm_source=mail&level=3", {"--level", "3"}, false, "'utm_source': not an option"},
        QueryCase{"?data-dir=/etc", {}, false, "'data-dir': not an option"}));

// "%41" becomes "A", "%2f" a slash and "+" a space. An escape lacking two hex digits stays as
// written, so "%4g" is not read as a 4.
TEST(PageQueryDecodingTest, EscapesAndPlusesAreDecodedAndMalformedEscapesKept) {
    EXPECT_EQ(gripling::DecodeQueryComponent("%41%2fb+c"), "A/b c");
    EXPECT_EQ(gripling::DecodeQueryComponent("100%"), "100%");
    EXPECT_EQ(gripling::DecodeQueryComponent("%4"), "%4");
    EXPECT_EQ(gripling::DecodeQueryComponent("%zz%4g"), "%zz%4g");
}

// Feeds the arguments made from the query to the real parser, so a key whose option is renamed or
// dropped there fails here.
TEST(PageQueryCommandLineTest, EveryKeyIsAnOptionOfTheGamesCommandLine) {
    // A shipped replay: the command line checks that the file is there.
    const std::filesystem::path content = GRIPLING_CONTENT_DIR;
    const auto page = gripling::ArgumentsFromQuery(
        "?headless&until-outcome&bench&replay=levels/Level01&scene=Main&level=2&frames=90&seed=5", content);
    ASSERT_TRUE(page.problems.empty());
    // The first entry takes the place of the program name. The pointers added next borrow from
    // page.arguments, which must stay unchanged until parsing is done.
    std::vector<const char*> argv = {"gripling"};
    for (const std::string& argument : page.arguments) argv.push_back(argument.c_str());
    const auto parsed = gripling::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    // The parsed command line is dereferenced next, so a refusal has to stop the test here.
    ASSERT_TRUE(parsed.commandLine) << "exit code " << parsed.exitCode;
    const gripling::CommandLine& line = *parsed.commandLine;
    EXPECT_TRUE(line.headless);
    EXPECT_TRUE(line.untilOutcome);
    EXPECT_TRUE(line.bench);
    EXPECT_EQ(line.replay, content / "replays" / "levels" / "Level01.json");
    EXPECT_EQ(line.scene, "Main");
    EXPECT_EQ(line.level, 2);
    EXPECT_EQ(line.frames, 90);
    EXPECT_EQ(line.seed, 5u);
}

}  // namespace
