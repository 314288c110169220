#pragma once
// PointerRecorder: the engine system that writes down the pointer feed's sample of every frame while a
// recording runs (replay.h is the public face). It polls right after the window system has sampled the pointer.
#include <filesystem>
#include <optional>

#include "platform/input/pointer_recording.h"
#include "platform/device/backend.h"
#include "platform/scene/engine_systems.h"

namespace platform {

class PointerRecorder final : public IPointerRecorder {
public:
    ~PointerRecorder() override;
    // The current engine's recorder (an invalid-operation error without an engine).
    static PointerRecorder& Current();

    void RecordSample() override;

    void Start(std::filesystem::path file, PointerRecording header);
    PointerRecording Finish();
    bool Recording() const { return m_File.has_value(); }
    // Adds to the recording's account of how the run began; the first value under a key stays.
    void NoteStart(const std::string& key, nlohmann::json value);

private:
    std::optional<std::filesystem::path> m_File;
    PointerRecording m_Recording;
    std::int64_t m_FirstFrame = 0;  // the engine's frame count just before the first recorded frame
    RawPointerState m_Last;         // the pointer as the recording last left it
};

}  // namespace platform
