/*
 * Records the pointer of an engine run into a JSON file, plays it back in a new engine and checks
 * which files the reader refuses. StartRecording takes in the frames that follow until
 * FinishRecording, or the end of the engine, writes the file. LoadReplay reads that file into a
 * PointerRecording, and StartReplay feeds it to the running engine. Frame numbers in a recording
 * count from its own start, not from the engine's. A file that cannot be used must raise a
 * ContentError whose message starts with the path.
 */
#include "platform/input/replay.h"

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/errors.h"
#include "platform/input/scripted_pointer.h"
#include "tests/support/engine_fixture.h"

namespace {

using platform::PointerFeed;
using platform::PointerRecording;
using platform::RawPointerState;

class ReplayTest : public gripling::test::EngineTest {
protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder.Path() / name;
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the path is handed back. An existing file of that name is overwritten.
        std::ofstream(path) << text;
        return path;
    }
    // Runs `frames` frames and returns the pointer each frame saw.
    std::vector<RawPointerState> Run(int frames) {
        std::vector<RawPointerState> seen;
        for (int i = 0; i < frames; ++i) {
            Step();
            // Read after the step, so each entry is the state that frame worked with, whether it
            // came from the script or from a replay.
            seen.push_back(PointerFeed::Get().Current());
        }
        return seen;
    }
    gripling::test::TemporaryDirectory folder;
};

TEST_F(ReplayTest, ARecordedRunReplaysFrameByFrame) {
    StartEngine({}, 7);
    Step(3);  // frames before the recording starts do not count
    auto& pointer = platform::UseScriptedPointer();
    const auto file = folder.Path() / "run.json";
    platform::StartRecording(file, 7, "Main", 4);
    // These are engine frames. Three have passed before the recording starts, so engine frame 13
    // is frame 10 of the recording.
    pointer.PressAt(13, {100, 200});
    pointer.MoveAt(14, {110.25f, 200});
    pointer.MoveAt(15, {130.5f, 190});
    pointer.ReleaseAt(18, {130.5f, 190});
    pointer.PressAt(21, {5, 6});
    pointer.ReleaseAt(21, {5, 6});  // a tap within one frame comes out over two
    // Covers engine frames 4 to 28, which leaves quiet frames both before the first change and
    // after the last.
    const std::vector<RawPointerState> recorded = Run(25);
    const PointerRecording written = platform::FinishRecording();
    EXPECT_FALSE(platform::IsRecording());
    StopEngine();

    const PointerRecording replay = platform::LoadReplay(file);
    // FinishRecording returns what it wrote, so this compares the whole recording with its trip
    // through the file.
    EXPECT_EQ(replay, written);
    EXPECT_EQ(replay.seed, 7u);
    EXPECT_EQ(replay.scene, "Main");
    EXPECT_EQ(replay.level, 4);
    EXPECT_EQ(replay.frames, 25);
    EXPECT_EQ(replay.width, 540);
    EXPECT_EQ(replay.height, 960);
    // The six are in frames 10, 11, 12, 15, 18 and 19 of the recording; the last is the release
    // asked for at engine frame 21, pushed back one frame by the press.
    ASSERT_EQ(replay.events.size(), 6u) << "only changes are written";
    EXPECT_EQ(replay.events[0].frame, 10);

    StartEngine({}, replay.seed);
    // Two frames here against three before the recording: the replay would be off by one if it
    // counted engine frames.
    Step(2);  // the replay counts from the frame after StartReplay
    platform::StartReplay(replay);
    // Compares button and position in all 25 frames, including those without an event, where the
    // last state must hold.
    EXPECT_EQ(Run(static_cast<int>(replay.frames)), recorded);
}

TEST_F(ReplayTest, AnEngineThatEndsWhileRecordingStillWritesItsFile) {
    StartEngine();
    auto& pointer = platform::UseScriptedPointer();
    const auto file = folder.Path() / "ended.json";
    platform::StartRecording(file, 1, "Main", std::nullopt);
    pointer.Press({1, 2});
    Step(5);
    // FinishRecording is not called; stopping the engine has to write the file, and it must be
    // complete when this returns, since it is read on the next line.
    StopEngine();
    const PointerRecording replay = platform::LoadReplay(file);
    EXPECT_EQ(replay.frames, 5);
    EXPECT_FALSE(replay.level.has_value());
    // The pointer is pressed in the first frame and then stays as it is, so five frames give a
    // single event.
    ASSERT_EQ(replay.events.size(), 1u);
    EXPECT_EQ(replay.events[0].frame, 1);
    EXPECT_TRUE(replay.events[0].state.primaryDown);
}

TEST_F(ReplayTest, RecordingRefusesAFolderThatDoesNotExistAndASecondStart) {
    StartEngine();
    // The parent folder is missing, so the file could not be created. The refusal has to come at
    // the start, not after a whole run has been played, and has to name the path.
    const auto missing = folder.Path() / "nowhere" / "run.json";
    try {
        platform::StartRecording(missing, 1, "Main", std::nullopt);
        FAIL() << "expected an error";
    } catch (const platform::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find(missing.string()), std::string::npos) << error.what();
    }
    // This start succeeds, which also shows that the refused one left no recording open behind it.
    platform::StartRecording(folder.Path() / "run.json", 1, "Main", std::nullopt);
    EXPECT_THROW(platform::StartRecording(folder.Path() / "again.json", 1, "Main", std::nullopt),
                 platform::InvalidOperationException);
}

TEST_F(ReplayTest, ABadReplayFileGetsOneLineNamingTheFieldAndWhatWasExpected) {
    // A valid list with one event, added to the cases whose fault lies in another field.
    const std::string events = R"("events": [{"frame": 2, "down": true, "x": 1, "y": 2}])";
    auto file = [&](const std::string& fields) {
        return "{" + fields + "}";
    };
    // Valid fields up to the events, with a trailing comma so that a case can append its own. The
    // 10 frames set the upper limit in the event messages below.
    const std::string good = R"("version": 1, "seed": 3, "scene": "Main", "level": null, "frames": 10, )";
    struct Case {
        std::string text;
        // Searched for anywhere in the message, so a case may give just the start of a longer
        // text, as with the parser's own errors.
        std::string expected;  // the message after "FILE: "
    };
    // Each case is meant to fail on one fault. The lower limit for an event's frame moves with the
    // list: after an event in frame 4 the next may be 5 at the earliest, so a second 4 is refused.
    // The number 1e400 is well-formed JSON but too large for a double, which ends at about
    // 1.8e308, so it fails while parsing and not as a bad seed.
    const std::vector<Case> cases = {
        {"{\"version\": 1,", "not valid JSON"},
        {"[]", "(top): expected an object"},
        {file(R"("version": 2, "seed": 3, "scene": "Main", "level": null, "frames": 10, )" + events),
         "version: expected 1 (the only format version), got 2"},
        {file(R"("version": 1, "scene": "Main", "level": null, "frames": 10, )" + events), "seed: missing"},
        {file(R"("version": 1, "seed": -1, "scene": "Main", "level": null, "frames": 10, )" + events),
         "seed: expected a whole number, 0 or more, got -1"},
        {file(R"("version": 1, "seed": 3, "scene": "", "level": null, "frames": 10, )" + events),
         "scene: expected a scene name"},
        {file(R"("version": 1, "seed": 3, "scene": "Main", "level": -1, "frames": 10, )" + events),
         "level: expected a level number, 0 or more, or null, got -1"},
        {file(R"("version": 1, "seed": 3, "scene": "Main", "level": "2", "frames": 10, )" + events),
         "level: expected a level number, 0 or more, or null, got the text \"2\""},
        {file(R"("version": 1, "seed": 3, "scene": "Main", "level": null, "frames": 2.5, )" + events),
         "frames: expected a whole number of frames from 1 to 100000000, got 2.5"},
        // No frames would be a run without end.
        {file(R"("version": 1, "seed": 3, "scene": "Main", "level": null, "frames": 0, "events": [])"),
         "frames: expected a whole number of frames from 1 to 100000000, got 0"},
        {file(good + R"("events": {})"), "events: expected a list"},
        {file(good + R"("events": [{"frame": 0, "down": true, "x": 1, "y": 2}])"),
         "events[0].frame: expected a frame from 1 to 10, got 0"},
        {file(good + R"("events": [{"frame": 11, "down": true, "x": 1, "y": 2}])"),
         "events[0].frame: expected a frame from 1 to 10, got 11"},
        {file(good + R"("events": [{"frame": 4, "down": true, "x": 1, "y": 2},
                                   {"frame": 4, "down": false, "x": 1, "y": 2}])"),
         "events[1].frame: expected a frame from 5 to 10 (at most one event a frame, in frame order), got 4"},
        {file(good + R"("events": [{"frame": 4, "down": "yes", "x": 1, "y": 2}])"),
         "events[0].down: expected true or false, got the text \"yes\""},
        {file(good + R"("events": [{"frame": 4, "down": true, "x": "1", "y": 2}])"), "events[0].x: expected a number"},
        {file(good + R"("events": [{"frame": 4, "down": true, "x": 1}])"), "events[0].y: missing"},
        {file(good + R"("events": [{"frame": 4, "dwn": true, "x": 1, "y": 2}])"),
         "events[0].dwn: unknown field; expected only frame, down, x, y"},
        {file(good + R"("width": 0, "height": 960, )" + events),
         "width: expected a screen size in pixels from 16 to 16384, got 0"},
        {file(good + R"("width": 540, )" + events), "height: missing; \"width\" and \"height\" come together"},
        {file(good + R"("height": 960, )" + events), "width: missing; \"width\" and \"height\" come together"},
        {file(good + R"("events": )" + std::string(100, '[') + std::string(100, ']') + "}"),
         "nested deeper than 16 levels"},
        {file(R"("version": 1, "seed": 1e400, "scene": "Main", "level": null, "frames": 10, )" + events),
         "not valid JSON: number overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto path = Write("bad.json", c.text);
        try {
            platform::LoadReplay(path);
            // ADD_FAILURE notes the failure and goes on, where FAIL would leave the test and skip
            // the remaining cases.
            ADD_FAILURE() << "expected an error";
        } catch (const platform::ContentError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the very start, so this checks
            // that the message begins with the path.
            EXPECT_EQ(message.rfind(path.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(c.expected), std::string::npos) << message;
            // Some case texts contain a line break themselves, so a message that quoted the file
            // as it is would fail here.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
    }
    EXPECT_THROW(platform::LoadReplay(folder.Path() / "missing.json"), platform::ContentError);
}

TEST_F(ReplayTest, AReplayThatIsNotARegularFileFailsAtOnce) {
    // A FIFO without a writer would block the reader for ever, /dev/zero would fill the memory.
    const auto fifo = folder.Path() / "fifo.json";
    // An assertion, because without the FIFO the path would merely be missing and the loop would
    // prove nothing about files that block.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // The third entry is the folder itself, which exists but has no contents to read as a file.
    for (const std::filesystem::path& file : {fifo, std::filesystem::path("/dev/zero"), folder.Path()}) {
        SCOPED_TRACE(file.string());
        try {
            platform::LoadReplay(file);
            ADD_FAILURE() << "expected an error";
        } catch (const platform::ContentError& error) {
            // All three must give the same opening words; the reason in the brackets may differ
            // and is not checked.
            EXPECT_NE(std::string(error.what()).find(file.string() + ": cannot be read ("), std::string::npos)
                << error.what();
        }
    }
}

}  // namespace
