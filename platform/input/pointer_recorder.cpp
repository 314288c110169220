/*
 * Turns per-frame pointer samples into a list of changes. Start opens a recording, RecordSample
 * adds an event when the sample differs from the last one, and Finish writes the file. The
 * optional m_File doubles as the running flag.
 */
#include "platform/input/pointer_recorder.h"

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/scene/engine.h"

namespace platform {
using Json = nlohmann::json;
PointerRecorder::~PointerRecorder() {
    // An engine that ends while recording still leaves its file behind.
    if (!Recording()) return;
    // An exception leaving a destructor would end the process, so a failed write is logged
    // instead.
    try {
        Finish();
    } catch (const std::exception& error) {
        log::Error(error.what());
    }
}

PointerRecorder& PointerRecorder::Current() {
    auto* recorder = dynamic_cast<PointerRecorder*>(Engine::Current().Systems().pointerRecorder.get());
    if (!recorder) throw InvalidOperationException("The engine has no pointer recorder.");
    return *recorder;
}

void PointerRecorder::Start(std::filesystem::path file, PointerRecording header) {
    if (Recording()) throw InvalidOperationException("A pointer recording is already running.");
    m_Recording = std::move(header);
    m_Recording.frames = 0;
    m_Recording.events.clear();
    m_Recording.width = Screen::Width();
    m_Recording.height = Screen::Height();
    m_File = std::move(file);
    m_FirstFrame = Time::FrameCount();
    m_Last = RawPointerState{};
}

void PointerRecorder::NoteStart(const std::string& key, Json value) {
    if (!Recording()) return;
    if (!m_Recording.start.is_object()) m_Recording.start = Json::object();
    if (!m_Recording.start.contains(key)) m_Recording.start[key] = std::move(value);
}

void PointerRecorder::RecordSample() {
    if (!Recording()) return;
    const RawPointerState& sample = PointerFeed::Get().Current();
    // Started at frame count 100, the sample taken at count 101 is frame 1. The count advances
    // even when the pointer has not changed.
    m_Recording.frames = Time::FrameCount() - m_FirstFrame;
    if (sample != m_Last) {
        m_Recording.events.push_back({m_Recording.frames, sample});
        m_Last = sample;
    }
}

PointerRecording PointerRecorder::Finish() {
    if (!Recording()) throw InvalidOperationException("No pointer recording is running.");
    const std::filesystem::path file = *m_File;
    // Cleared before the write, so that if the write throws, the recorder is stopped and its
    // destructor does not try again.
    m_File.reset();
    m_Recording.Write(file);
    return m_Recording;
}

}  // namespace platform
