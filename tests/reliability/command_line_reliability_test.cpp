// The command line and the run as a user meets them: arguments that do not make sense exit 2 with one line, a
// run that cannot work exits 1 with one line, nothing blocks, and a failed write is reported with the old file
// left as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "platform/input/pointer_recording.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/file_contents.h"
#include "tests/support/shell_command.h"

namespace {

namespace fs = std::filesystem;

// The parser's result together with what it printed to stderr, so a test can check the exit code
// and the message of the same call.
struct Parsed {
    gripling::ParseResult result;
    std::string errors;
};

// Puts a program name in front as argv[0], so callers list only the options. The vector is taken
// by value because it is changed here.
Parsed Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "gripling");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The parser runs while both captures are active; `errors` starts empty and is filled once the
    // capture has been collected.
    Parsed parsed{gripling::ParseCommandLine(static_cast<int>(arguments.size()), arguments.data()), {}};
    // The stdout text is dropped, but its capture still has to be ended: googletest allows one
    // capture per stream at a time, so the next Parse would abort otherwise.
    testing::internal::GetCapturedStdout();
    parsed.errors = testing::internal::GetCapturedStderr();
    return parsed;
}

TEST(CommandLineValuesTest, ValuesOutsideTheirRangeExitTwoWithOneLineNamingTheOption) {
    struct Case {
        std::vector<const char*> arguments;
        const char* expected;
    };
    // Numbers sit just past the limits: 18446744073709551616 is 2^64, one more than 64 unsigned
    // bits hold, and 15 and 16385 each miss the size range by one. An exponent and a leading space
    // are refused too, although common number parsers accept them. In the last case the expected
    // text holds a backslash and an n, not a line break.
    const Case cases[] = {
        {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, got \"-1\""},
        {{"--seed", ""}, "--seed: expected a whole number"},
        {{"--seed", "18446744073709551616"}, "--seed: expected a whole number"},
        {{"--seed", "1e3"}, "--seed: expected a whole number"},
        {{"--seed", " 5"}, "--seed: expected a whole number"},
        {{"--size", "00x00"}, "--size: expected WxH such as 540x960, each from 16 to 16384, got \"00x00\""},
        {{"--size", "15x960"}, "each from 16 to 16384"},
        {{"--size", "540x16385"}, "each from 16 to 16384"},
        {{"--size", "540x960\nerror: fake"}, "got \"540x960\\nerror: fake\""},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.arguments.front() + std::string(" ") + bad.arguments.back());
        const Parsed parsed = Parse(bad.arguments);
        EXPECT_FALSE(parsed.result.commandLine);
        EXPECT_EQ(parsed.result.exitCode, 2);
        EXPECT_NE(parsed.errors.find(bad.expected), std::string::npos) << parsed.errors;
        // Exactly one line break means one line of output. Echoing the value with the newline in
        // it unescaped would make this 2 and let the argument forge an error line of its own.
        EXPECT_EQ(std::count(parsed.errors.begin(), parsed.errors.end(), '\n'), 1) << parsed.errors;
    }
}

TEST(CommandLineValuesTest, TheEndsOfEachRangeAreAccepted) {
    // 18446744073709551615 is 2^64 - 1, and each side of the size is tried at 16 and at 16384
    // across the two calls, so swapping width and height would show as well.
    const Parsed largest = Parse({"--seed", "18446744073709551615", "--size", "16x16384"});
    ASSERT_TRUE(largest.result.commandLine) << largest.errors;
    EXPECT_EQ(largest.result.commandLine->seed, 18446744073709551615u);
    EXPECT_EQ(largest.result.commandLine->width, 16);
    EXPECT_EQ(largest.result.commandLine->height, 16384);
    const Parsed smallest = Parse({"--seed", "0", "--size", "16384x16"});
    ASSERT_TRUE(smallest.result.commandLine) << smallest.errors;
    EXPECT_EQ(smallest.result.commandLine->seed, 0u);
}

using Outcome = gripling::test::ShellOutcome;

// Runs the game with a shell prefix (limits) and arguments; every run is bounded in time.
Outcome RunBinary(const std::string& arguments, const std::string& prefix = "") {
    // stderr is merged into the output, and `exec` lets the exit code of `timeout` come back
    // unchanged: the game's own code, or 124 when the 60 seconds run out. The whole command stands
    // in single quotes, so neither argument may contain one. A prefix has to end its last command
    // with a semicolon, or the `exec` would become part of it.
    return gripling::test::RunShellCommand("sh -c '" + prefix + " exec timeout 60 " + GRIPLING_BINARY + " " +
                                           arguments + "' 2>&1");
}

// The output's lines that are not the game's info lines.
std::vector<std::string> ProblemLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream stream(output);
    // Only a line that starts with "info: " is left out; the same text further along a line does
    // not hide it, and an empty line counts as a problem line.
    for (std::string line; std::getline(stream, line);)
        if (line.rfind("info: ", 0) != 0) lines.push_back(line);
    return lines;
}

using gripling::test::ReadBytes;

using gripling::test::WriteFile;

// The shipped content with extra files, in a folder of the test's own.
using Files = std::map<std::string, std::string>;

class ContentCopy {
public:
    // Keys are paths relative to the content folder. The shipped files are copied first and the
    // extra ones written afterwards, since fs::copy without an overwrite option fails on a file
    // that already exists. A key that matches a shipped path therefore stands in for that file.
    explicit ContentCopy(const Files& extra) {
        fs::copy(GRIPLING_CONTENT_DIR, m_Folder.Path() / "content", fs::copy_options::recursive);
        for (const auto& [file, text] : extra) WriteFile(m_Folder.Path() / "content" / file, text);
    }
    // Starts with a space so that it can be appended straight to other arguments.
    std::string Option() const { return " --content " + (m_Folder.Path() / "content").string(); }

private:
    gripling::test::TemporaryDirectory m_Folder;
};

class GriplingRunTest : public ::testing::Test {
protected:
    // Has to stay declared before `data`, whose initialiser reads it: members are initialised in
    // the order of their declaration. The "data" folder itself is only named here, not created.
    gripling::test::TemporaryDirectory folder;
    std::string data = " --data-dir " + (folder.Path() / "data").string();
};

TEST_F(GriplingRunTest, ADataFolderThatIsAFileFailsTheRunWithOneLine) {
    WriteFile(folder.Path() / "taken", "a file");
    // Leaves out the fixture's `data` string, which would pass --data-dir a second time.
    const auto outcome = RunBinary("--headless --scene Hello --frames 1 --data-dir " + (folder.Path() / "taken").string());
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    const auto lines = ProblemLines(outcome.output);
    // Stops the test here when the count is wrong, because the next line indexes the first
    // element.
    ASSERT_EQ(lines.size(), 1u) << outcome.output;
    EXPECT_NE(lines[0].find((folder.Path() / "taken").string() + " is a file, not a folder"), std::string::npos);
}

TEST_F(GriplingRunTest, ASecondGameOnTheSameDataFolderIsRefused) {
    // Started with fork and exec rather than RunBinary because the test needs the game's process
    // id. Exec keeps the id, so `first` is the number that the lock file and the refusal message
    // have to show.
    const pid_t first = ::fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // In the child: the huge frame count keeps the first game running until it is killed
        // below.
        const std::string dataFolder = (folder.Path() / "data").string();
        ::freopen("/dev/null", "w", stderr);
        ::execl(GRIPLING_BINARY, GRIPLING_BINARY, "--headless", "--scene", "Hello", "--frames", "100000000", "--data-dir",
                dataFolder.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl failed. Leaving at once keeps the child from returning into the
        // test and running the rest of the suite a second time.
        std::_Exit(127);
    }
    // The first game holds the folder once its lock file names it.
    const fs::path lock = folder.Path() / "data" / "gripling.lock";
    // Waits at most 600 times 50 ms, 30 seconds in all. If the lock never names the process the
    // loop simply ends, and the checks below fail instead of the test hanging.
    for (int wait = 0; wait < 600 && ReadBytes(lock) != std::to_string(first); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Must finish while the first game is still alive, since that is what it should be refused
    // for. The first is killed and reaped before the checks, so no process is left behind whatever
    // they find.
    const auto second = RunBinary("--headless --scene Hello --frames 1" + data);
    ::kill(first, SIGKILL);
    ::waitpid(first, nullptr, 0);
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(second.output.find("another gripling (process " + std::to_string(first) + ") is using the data folder"),
              std::string::npos)
        << second.output;
}

TEST_F(GriplingRunTest, ReplaysThatCannotEndOrCannotBeReadFailAtOnce) {
    const fs::path endless = folder.Path() / "endless.json";
    WriteFile(endless, R"({"version": 1, "seed": 1, "scene": "Hello", "level": null, "frames": 0, "events": []})");
    const fs::path fifo = folder.Path() / "fifo.json";
    // Nothing ever opens this pipe for writing, so a plain blocking open for reading would wait
    // forever. The run would then end by the timeout with 124, not with the 2 expected below.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::pair<fs::path, const char*> cases[] = {
        {endless, "frames: expected a whole number of frames from 1 to"},
        {fifo, "cannot be read (not a regular file)"},
    };
    for (const auto& [replay, expected] : cases) {
        SCOPED_TRACE(replay.string());
        const auto outcome = RunBinary("--headless --replay " + replay.string() + data);
        EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
        EXPECT_NE(outcome.output.find(expected), std::string::npos) << outcome.output;
    }
}

TEST_F(GriplingRunTest, ASceneNameWithANewlineGivesOneErrorLine) {
    // The shell sees "$(printf "Nope\nerror: all is well")": printf turns \n into a real line
    // break, and the outer double quotes keep the result one argument despite its spaces.
    const auto outcome = RunBinary("--headless --frames 1 --scene \"$(printf \"Nope\\nerror: all is well\")\"" + data);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    const auto lines = ProblemLines(outcome.output);
    // A name printed as it came would give two problem lines, the second looking like an error
    // that the game reported itself.
    ASSERT_EQ(lines.size(), 1u) << outcome.output;
    EXPECT_NE(lines[0].find("there is no scene \"Nope\\nerror: all is well\""), std::string::npos) << lines[0];
}

TEST_F(GriplingRunTest, ComponentsFailingWhileTheSceneStartsFailTheRunAndSayWhy) {
    // The player's controller casts taps through the main camera; this scene has none.
    ContentCopy content(Files{{"scenes/NoCamera.json", R"({"objects": [
        {"name": "Input", "components": [{"type": "InputSystem", "_initEnableInput": true}]},
        {"template": "Creature", "id": "creature"},
        {"name": "Player", "components": [{"type": "Level", "_characterRoot": {"id": "creature"}}]}
    ]})"}});
    const auto outcome = RunBinary("--headless --scene NoCamera --frames 5" + content.Option() + data);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("there is no camera to cast taps from"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("error(s) while the scene \"NoCamera\" started"), std::string::npos) << outcome.output;
    // A prefix such as "error: " with no text after it ends in a space, which is how a message
    // without content shows up.
    for (const auto& line : ProblemLines(outcome.output)) EXPECT_NE(line.back(), ' ') << "an empty message: " << line;
}

// The game's scene that a loading scene hands over to starts in the run's second frame: what fails there fails
// the run as it would in the opening scene.
TEST_F(GriplingRunTest, ComponentsFailingInTheSceneTheLoadingSceneOpensFailTheRun) {
    // Takes the place of the Main scene in the copy, with the same missing camera as in the test
    // above, while the run is started with Loading.
    ContentCopy content(Files{{"scenes/Main.json", R"({"objects": [
        {"name": "Input", "components": [{"type": "InputSystem", "_initEnableInput": true}]},
        {"template": "Creature", "id": "creature"},
        {"name": "Player", "components": [{"type": "Level", "_characterRoot": {"id": "creature"}}]}
    ]})"}});
    // Five frames leave room for the second one, in which the scene handed over to starts. The
    // error below has to name Main, not the scene given on the command line.
    const auto outcome = RunBinary("--headless --scene Loading --frames 5" + content.Option() + data);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("there is no camera to cast taps from"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("error(s) while the scene \"Main\" started"), std::string::npos) << outcome.output;
}

// The number of levels of the shipped list.
int ShippedLevelCount() {
    std::ifstream in(fs::path(GRIPLING_CONTENT_DIR) / "data" / "levels" / "LevelsContainer.json");
    // Counts the first group only. Levels are numbered from 1 on the command line, so this count
    // is also the highest number accepted.
    return static_cast<int>(nlohmann::json::parse(in)["m_LevelsGroup"][0]["_levels"].size());
}

TEST_F(GriplingRunTest, ALevelOutsideTheListExitsTwoNamingTheOption) {
    const int count = ShippedLevelCount();
    // With more than one level, 1 and `count` below are two different levels, the two ends of the
    // range.
    ASSERT_GT(count, 1);
    // With a list of 20 levels, for example, 21 is the first number past the end and 1000 lies far
    // beyond it; 1 and 20 then have to run in the second loop.
    for (const int level : {count + 1, 1000}) {
        SCOPED_TRACE(level);
        const auto outcome = RunBinary("--headless --frames 30 --level " + std::to_string(level) + data);
        EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
        const std::string expected = "gripling: --level " + std::to_string(level) +
                                     ": expected a level of the level list, 1 to " + std::to_string(count);
        EXPECT_NE(outcome.output.find(expected), std::string::npos) << outcome.output;
    }
    for (const int level : {1, count}) {
        SCOPED_TRACE(level);
        const auto outcome = RunBinary("--headless --frames 30 --level " + std::to_string(level) + data);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
        // An accepted level must not be complained about either: the option's name may not turn up
        // anywhere in the output.
        EXPECT_EQ(outcome.output.find("--level"), std::string::npos) << outcome.output;
    }
}

TEST_F(GriplingRunTest, ValidateChecksTheReplaysOfTheContent) {
    // Each replay has one fault of its own: zero frames, a misspelt scene, and a start level
    // ending in the letter l where the digit 1 belongs. One run has to report all three, so
    // validation may not stop at the first, and it has to look into subfolders of replays.
    ContentCopy content(Files{{"replays/Endless.json",
                          R"({"version": 1, "seed": 1, "scene": "Hello", "level": null, "frames": 0, "events": []})"},
                         {"replays/Elsewhere.json",
                          R"({"version": 1, "seed": 1, "scene": "Helo", "level": null, "frames": 3, "events": []})"},
                         // A folder deeper, starting in a level the content does not have.
                         {"replays/levels/Gone.json",
                          R"({"version": 1, "seed": 1, "scene": "Loading", "level": null, "frames": 3, "events": [],
                              "start": {"level": "Level0l", "progress": {}}})"}});
    const auto outcome = RunBinary("--validate" + content.Option() + data);  // no --headless: validation needs none
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("error: replays/Endless.json: frames: expected a whole number of frames from 1"),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("error: replays/Elsewhere.json: scene: there is no scene \"Helo\"; did you mean "
                                  "\"Hello\"?"),
              std::string::npos)
        << outcome.output;
    EXPECT_NE(outcome.output.find("error: replays/levels/Gone.json: start.level: there is no level template "
                                  "\"Level0l\"; did you mean \"Level01\"?"),
              std::string::npos)
        << outcome.output;
}

TEST_F(GriplingRunTest, ValidateNamesALevelOfTheListThatHasNoExitDoor) {
    // The second level of the list loses its door; a playground room without one (the Sandbox) stays valid.
    ContentCopy content(Files{{"templates/levels/Level02.json",
                               R"({"name": "Level02", "components": [{"type": "Level", "_characterRoot": {"id": "creature"}}],
                                   "children": [{"id": "creature", "template": "Creature"}]})"}});
    const auto outcome = RunBinary("--validate" + content.Option() + data);
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    std::vector<std::string> errors;
    for (const auto& line : ProblemLines(outcome.output))
        if (line.rfind("error: ", 0) == 0) errors.push_back(line);
    // Exactly one error also shows that the rest of the content, the Sandbox included, adds none.
    // Lines that are neither info nor error are not counted here.
    ASSERT_EQ(errors.size(), 1u) << outcome.output;
    // The index in the message counts from 0, so _levels[1] is the second level of the list.
    EXPECT_NE(errors[0].find("templates/levels/Level02.json: the level of the list \"LevelsContainer\" "
                             "(m_LevelsGroup[0]._levels[1]) has no exit door"),
              std::string::npos)
        << errors[0];
}

TEST_F(GriplingRunTest, AScreenshotThatCannotBeWrittenFailsTheRunAndKeepsTheOldFile) {
    const fs::path shot = folder.Path() / "shot.png";
    WriteFile(shot, "the old screenshot");
    // Files may not grow past 1 KB (as on a full disk), and the signal that would kill the game is ignored.
    const auto outcome = RunBinary("--headless --scene Sandbox --frames 2 --screenshot " + shot.string() + data,
                                   "trap \"\" XFSZ; ulimit -f 1;");
    // Both the size limit and the ignored signal are inherited through exec. The write past the
    // limit therefore returns an error to the game, which can report it and exit 1 instead of
    // dying from the signal.
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("cannot write the screenshot"), std::string::npos) << outcome.output;
    EXPECT_EQ(ReadBytes(shot), "the old screenshot");
    // A failed write may not leave its partial file next to the old one either. Only the folder
    // itself is searched, not the data folder below it.
    for (const auto& entry : fs::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// A run that ends before its first frame has nothing to replay: the older recording under its name stays.
TEST_F(GriplingRunTest, ARunThatStopsBeforeItsFirstFrameKeepsTheOlderRecording) {
    struct Case {
        const char* why;
        std::string arguments;
        int exitCode;
    };
    // The folder "missing" is never created, so the trace has nowhere to go. That counts as an
    // unusable argument and exits 2, while a scene that does not load is a failed run and exits 1.
    const Case cases[] = {
        {"the trace cannot be written", " --scene Hello --trace " + (folder.Path() / "missing" / "t.jsonl").string(), 2},
        {"the scene does not load", " --scene NoSuchScene", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const fs::path file = folder.Path() / "run.json";
        // Written anew for each case, so that damage done by one cannot show up as a failure of
        // the next.
        WriteFile(file, "the older recording");
        const auto outcome = RunBinary("--headless --frames 5 --record " + file.string() + c.arguments + data);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.output;
        EXPECT_EQ(ReadBytes(file), "the older recording");
    }
}

TEST(RecordingWriteDeathTest, ARecordingThatCannotBeWrittenKeepsTheOlderOne) {
    gripling::test::TemporaryDirectory folder;
    const fs::path file = folder.Path() / "run.json";
    WriteFile(file, "the older recording");
    platform::PointerRecording recording;
    recording.scene = "Hello";
    recording.frames = 100;
    // A hundred events that alternate between false on odd frames and true on even ones, with x
    // equal to the frame number. Written out they need far more than the 256 bytes allowed below;
    // a recording that fitted would be written successfully and prove nothing.
    for (int frame = 1; frame <= 100; ++frame) recording.events.push_back({frame, {frame % 2 == 0, {1.0f * static_cast<float>(frame), 2.0f}}});
    // Runs in the child process of EXPECT_EXIT, so the ignored signal and the lowered limit never
    // reach the test program itself.
    const auto writeOnAFullDisk = [&] {
        // A disk with room for 256 bytes more.
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit holds for the size of each file, not for the disk as a whole. The older
        // recording, 19 bytes, was written before it and fits below it.
        const rlimit limit{256, 256};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // The exit code tells what went wrong: 10 when the write reported no failure, 11 when the
        // message does not name the file, 12 when the older recording changed, and 0 when all is
        // as expected.
        try {
            recording.Write(file);
            std::_Exit(10);
        } catch (const platform::Exception& error) {
            if (std::string(error.what()).find(file.string()) == std::string::npos) std::_Exit(11);
        }
        std::_Exit(ReadBytes(file) == "the older recording" ? 0 : 12);
    };
    // The empty pattern matches whatever the child prints to stderr, so the exit code alone
    // decides.
    EXPECT_EXIT(writeOnAFullDisk(), ::testing::ExitedWithCode(0), "");
}

}  // namespace
