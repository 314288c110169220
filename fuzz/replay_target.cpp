// A replay file. It reads, or fails with one line; what reads writes back to the same recording.
#include <typeinfo>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "platform/content/json_file.h"
#include "platform/core/errors.h"
#include "platform/input/pointer_recording.h"

namespace gripling::fuzz {

int Replay(const std::uint8_t* data, std::size_t size) {
    platform::PointerRecording recording;
    try {
        const auto json = platform::ParseJsonText(Text(data, size), "replay.json",
                                                  {platform::PointerRecording::kMaximumFileBytes, 16});
        recording = platform::PointerRecording::FromJson(json, "replay.json");
    } catch (const platform::ContentError& error) {
        CheckMessage(error.what());
        return 0;
    } catch (const std::exception& error) {
        Broken(std::string("a replay let a ") + typeid(error).name() + " escape: " + error.what());
    }
    platform::PointerRecording again;
    try {
        again = platform::PointerRecording::FromJson(recording.ToJson(), "written.json");
    } catch (const std::exception& error) {
        Broken(std::string("a replay written back does not read: ") + error.what());
    }
    if (!(again == recording)) Broken("a replay written back reads as another");
    // Every frame of the run has a pointer.
    for (std::int64_t frame = 0; frame <= recording.frames + 1 && frame < 100000; ++frame) (void)recording.StateAt(frame);
    return 0;
}

}  // namespace gripling::fuzz
