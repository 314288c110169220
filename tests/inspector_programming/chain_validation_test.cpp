// Executor chains as authored: loading content reports every broken link of a chain as one error line naming
// the file and the JSON path, and nothing for a sound chain; the content check counts them.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/content_validation.h"
#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "tests/inspector_programming/execution_log.h"
#include "tests/support/engine_fixture.h"

namespace {

using Strings = std::vector<std::string>;

// Loads fixture scenes and compares the logged errors with the exact expected text, so a change of
// wording in the validation has to be made here too. LoadErrors starts the engine, captures the
// log during one scene load and returns the messages sorted, with the file name split off. Broken
// links and loops are logged while the load carries on, but an entry that is no action ends it
// with an exception. The last test runs the whole content check over the same directory, where
// both kinds add to one count.
class ChainValidationTest : public gripling::test::EngineTest {
protected:
    ChainValidationTest() { gripling::test::RegisterExecutionTestTypes(); }

    // The error lines logged while the scene loads, each without the file name before the first ": ".
    Strings LoadErrors(const std::string& scene, std::string& file) {
        StartEngine(FixturePath("fixture"));
        // Created after the engine has started, so it holds lines from the scene load and not from
        // the start.
        platform::log::Capture capture;
        LoadScene(scene);
        Strings errors;
        for (const auto& line : capture.Lines()) {
            if (line.level != platform::log::Level::Error) continue;
            // Only the first separator splits the line. In "BrokenChains.json:
            // objects[8].components[0].moment: Collision ..." the second one stays in the message.
            const auto colon = line.text.find(": ");
            // Overwritten by each error, so the caller gets the file of the last one, or its own
            // string unchanged if there was none.
            file = line.text.substr(0, colon);
            errors.push_back(line.text.substr(colon + 2));
        }
        // Sorting frees the tests from the order in which the links are checked.
        std::sort(errors.begin(), errors.end());
        return errors;
    }
};

TEST_F(ChainValidationTest, EveryBrokenLinkIsOneLineWithItsFileAndPath) {
    std::string file;
    const Strings errors = LoadErrors("BrokenChains", file);
    // Searched for rather than compared, so a directory in front of the name does not matter.
    EXPECT_NE(file.find("BrokenChains.json"), std::string::npos) << file;
    // Object 6 appears twice because two faults are independent: its action is not implemented,
    // and its executeType keeps its actions from running at all.
    Strings expected = {
        "objects[5].components[0].components[0]: ActionDestroy on 'AssetDestroyer' names a data asset, which lives "
        "for the whole run and cannot be destroyed",
        "objects[5].components[0].components[1]: ActionInstantiate on 'EmptySpawner' has no objectInstantiated, so "
        "there is nothing to copy",
        "objects[5].components[0].components[2]: ActionForce on 'Pusher' has no rigid body to push (none is named "
        "and its object has none)",
        "objects[5].components[0].components[3]: ActionMove on 'Mover' is not implemented, so it fails whenever it "
        "runs",
        "objects[6].components[0].components[0]: ActionMove on 'Mover' is not implemented, so it fails whenever it "
        "runs",
        "objects[6].components[0].components: executeType is Events, so these actions never run (make it Components "
        "or Both)",
        "objects[7].components[0].action: executeType is Components, so this event never runs (make it Events or "
        "Both)",
        "objects[8].components[0].moment: Collision needs a collider or a rigid body on 'Untouchable', which has "
        "none, so it never fires",
    };
    // Same order as LoadErrors returns. Comparing whole lists also catches a line too many.
    std::sort(expected.begin(), expected.end());
    // Nothing for the executor beside its collider, nor for the spawner template and its override.
    EXPECT_EQ(errors, expected);
}

TEST_F(ChainValidationTest, AChainThatLoopsBackIsReportedOnEachOfItsExecutors) {
    std::string file;
    const Strings errors = LoadErrors("Loop", file);
    // Two executors call each other, and each report tells the loop from its own start: Ping,
    // Pong, Ping and Pong, Ping, Pong.
    EXPECT_EQ(errors, (Strings{"objects[1].components[0].action: the chain executes this executor again ('Ping' -> "
                               "'Pong' -> 'Ping'), so it would never end",
                               "objects[2].components[0].action: the chain executes this executor again ('Pong' -> "
                               "'Ping' -> 'Pong'), so it would never end"}));
}

TEST_F(ChainValidationTest, AnEntryThatNamesNoActionStopsTheLoadAtItsPath) {
    // LoadErrors is no use here, since the exception would leave it before it returned anything.
    StartEngine(FixturePath("fixture"));
    try {
        LoadScene("NotAnAction");
        FAIL() << "expected a content error";
    } catch (const platform::ContentError& error) {
        const std::string text = error.what();
        // Path and reason are checked apart, so text between or around them may change.
        EXPECT_NE(text.find("NotAnAction.json: objects[1].components[0].components[0]: "), std::string::npos) << text;
        EXPECT_NE(text.find("does not name the kind of object this field holds"), std::string::npos) << text;
    }
}

TEST_F(ChainValidationTest, TheContentCheckCountsEveryBrokenLink) {
    platform::EngineOptions options;
    options.contentDirectory = FixturePath("fixture");
    options.dataDirectory = DataDirectory();
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int errors = gripling::ValidateContent(std::move(options));
    // Reading a capture is also what ends it, so the normal output is fetched and dropped, while
    // the error output becomes the report.
    testing::internal::GetCapturedStdout();
    const std::string report = testing::internal::GetCapturedStderr();
    // Eight broken links, a loop on two executors and the entry that names no action.
    EXPECT_EQ(errors, 11) << report;
    // The report uses the same file and path form as the log lines above.
    EXPECT_NE(report.find("BrokenChains.json: objects[8].components[0].moment: "), std::string::npos) << report;
}

}  // namespace
