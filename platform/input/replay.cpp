/*
 * Ties a run's pointer recording to the current engine in both directions. Recording goes through
 * PointerRecorder::Current(): StartRecording gives it the file and a header of seed, scene and
 * level, and FinishRecording ends it. Replaying puts a ReplayPointer into the PointerFeed and the
 * recording's start object into an engine service, where ReplayedRunStart looks keys up.
 * StartReplay belongs right before the frames to replay, because the frame count at that moment
 * becomes the recording's frame 0.
 */
#include "platform/input/replay.h"

#include <memory>

#include "platform/core/errors.h"
#include "platform/core/time.h"
#include "platform/input/pointer_recorder.h"
#include "platform/scene/engine.h"

namespace platform {
using Json = nlohmann::json;
namespace {

// Answers for the replayed frames with the recorded pointer; after them it lets the device answer.
class ReplayPointer final : public PointerScript {
public:
    ReplayPointer(PointerRecording recording, std::int64_t firstFrame)
        : m_Recording(std::move(recording)), m_FirstFrame(firstFrame) {}

    // If StartReplay ran at frame count 5 with 600 recorded frames, engine frames 6 to 605 read
    // recorded frames 1 to 600, and frame 606 gives nullopt.
    std::optional<RawPointerState> StateAt(std::int64_t frame) override {
        const std::int64_t replayed = frame - m_FirstFrame;
        if (replayed < 1 || replayed > m_Recording.frames) return std::nullopt;
        return m_Recording.StateAt(replayed);
    }

private:
    PointerRecording m_Recording;
    std::int64_t m_FirstFrame;
};

// The replayed recording's "start" object, one per engine.
struct ReplayedStart {
    Json start;
};

}  // namespace

void StartRecording(const std::filesystem::path& file, std::uint64_t seed, const std::string& scene,
                    std::optional<int> level) {
    if (file.empty()) throw ArgumentException("--record needs a file name");
    const std::filesystem::path folder = file.parent_path();
    std::error_code error;
    // A bare file name has an empty parent and skips this test. With the error_code overload a
    // failed lookup counts as a missing folder instead of throwing a filesystem error.
    if (!folder.empty() && !std::filesystem::is_directory(folder, error))
        throw ArgumentException(file.string() + ": cannot record there: the folder \"" + folder.string() +
                                "\" does not exist");
    PointerRecording header;
    header.seed = seed;
    header.scene = scene;
    header.level = level;
    PointerRecorder::Current().Start(file, std::move(header));
}

PointerRecording FinishRecording() { return PointerRecorder::Current().Finish(); }

bool IsRecording() { return PointerRecorder::Current().Recording(); }

PointerRecording LoadReplay(const std::filesystem::path& file) { return PointerRecording::Read(file); }

void StartReplay(const PointerRecording& recording) {
    // The script keeps its own copy of the recording, so the caller's need not outlive this call.
    PointerFeed::Get().SetScript(std::make_shared<ReplayPointer>(recording, Time::FrameCount()));
    Engine::Current().Service<ReplayedStart>().start = recording.start;
}

void NoteRunStart(const std::string& key, Json value) {
    if (!Engine::HasCurrent()) return;
    auto* recorder = dynamic_cast<PointerRecorder*>(Engine::Current().Systems().pointerRecorder.get());
    if (recorder) recorder->NoteStart(key, std::move(value));
}

std::optional<Json> ReplayedRunStart(const std::string& key) {
    if (!Engine::HasCurrent()) return std::nullopt;
    const Json& start = Engine::Current().Service<ReplayedStart>().start;
    // The const operator[] below must not be given a missing key, so contains comes first; a null
    // start already fails is_object.
    if (!start.is_object() || !start.contains(key)) return std::nullopt;
    return start[key];
}

}  // namespace platform
