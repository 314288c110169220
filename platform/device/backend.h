#pragma once
// The window backend: the one seam between the engine and the device it runs on (SDL2 on the desktop; a
// browser build would add another implementation). It covers the window with its GL context, the raw pointer,
// the clock and the audio device. Nothing here blocks: the frame loop calls PumpEvents once per frame.
//
// The pointer, frame by frame:
//  - At frame step 1 the window system (first of the frame's systems) pumps the window's
//    events and samples the primary pointer into the engine's PointerFeed: the left mouse button, or the first
//    finger on a touch screen; position in pixels of the drawable, origin bottom left, y up.
//  - The sample comes from, in this order: the PointerScript (when set and it answers for the frame), else the
//    injected state (when set), else the device. Headless runs have no device: the pointer stays up where it was.
//  - Everything that reads the pointer during the frame (press, hold and release edges in platform/input, the
//    immediate-mode GUI's buttons) reads PointerFeed::Current(), so a scripted press reaches all of them alike.
//  - The device side never loses a click shorter than a frame: each sample applies at most one button
//    transition, and further transitions wait for the next frames (a run is a list of per-frame states).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/time.h"

namespace platform {

class Engine;

// The primary pointer as sampled for one frame.
struct RawPointerState {
    bool primaryDown = false;
    Vector2 position{0, 0};  // pixels, origin at the bottom left of the screen, y up
    friend bool operator==(const RawPointerState&, const RawPointerState&) = default;
};

// A per-frame pointer source for replays and scripted tests.
class PointerScript {
public:
    virtual ~PointerScript() = default;
    // The pointer for frame `frame` (Time::FrameCount() of the frame being polled), or nothing to let the
    // injected state or the device answer.
    virtual std::optional<RawPointerState> StateAt(std::int64_t frame) = 0;
};

// The engine's view of the pointer for the current frame (one per engine: PointerFeed::Get()).
class PointerFeed {
public:
    // The feed of the current engine.
    static PointerFeed& Get();

    // This frame's sample, and the one before it (both up at the origin before the first frame).
    const RawPointerState& Current() const { return m_Current; }
    const RawPointerState& Previous() const { return m_Previous; }
    bool PressedThisFrame() const { return m_Current.primaryDown && !m_Previous.primaryDown; }
    bool ReleasedThisFrame() const { return !m_Current.primaryDown && m_Previous.primaryDown; }
    // Frame count of the latest sample (0 before the first frame).
    std::int64_t SampledFrame() const { return m_SampledFrame; }

    // From the next sample on, `state` replaces the device until cleared (headless tests press here).
    void Inject(const RawPointerState& state) { m_Injected = state; }
    void ClearInjection() { m_Injected.reset(); }
    bool IsInjected() const { return m_Injected.has_value(); }

    // A script consulted first at every sample; null removes it.
    void SetScript(std::shared_ptr<PointerScript> script) { m_Script = std::move(script); }
    const std::shared_ptr<PointerScript>& Script() const { return m_Script; }

    // Window system only: takes the sample of frame `frame`, `device` being what the device reports (or nothing
    // when there is no device).
    void Sample(std::int64_t frame, const std::optional<RawPointerState>& device);

private:
    RawPointerState m_Current;
    RawPointerState m_Previous;
    std::int64_t m_SampledFrame = 0;
    std::optional<RawPointerState> m_Injected;
    std::shared_ptr<PointerScript> m_Script;
};

// Fills an interleaved float buffer of `frames` sample frames for the device's channel count.
using AudioCallback = std::function<void(float* samples, int frames)>;

// The device: a window with an OpenGL 3.3 core (or ES 3.0) context, the raw pointer, a clock and audio.
class WindowBackend {
public:
    struct WindowOptions {
        std::string title = "Gripling";
        int width = 540;   // window size in screen coordinates
        int height = 960;
        int msaaSamples = 4;
    };

    virtual ~WindowBackend() = default;

    // Opens the window and makes its GL context current. Throws NotSupportedException naming the reason.
    virtual void Open(const WindowOptions& options) = 0;
    // Handles the window's pending events. Returns false once the user asked to close the window.
    virtual bool PumpEvents() = 0;
    // The pointer as the device reports it, one button transition per call at most (see above).
    virtual RawPointerState TakePointerSample() = 0;
    // Size of the drawable in pixels (the screen size the game sees).
    virtual int DrawableWidth() const = 0;
    virtual int DrawableHeight() const = 0;
    // Shows the frame drawn into the default framebuffer.
    virtual void SwapBuffers() = 0;

    // The device's real clock (frame lengths in seconds).
    virtual std::unique_ptr<Clock> CreateClock() = 0;

    // Audio: opens the output device (false when there is none); the callback runs on the device's schedule,
    // from the device's own thread.
    virtual bool OpenAudio(int sampleRate, int channels, AudioCallback callback) = 0;
    virtual void SetAudioPaused(bool paused) = 0;
    // Closes the output device; once it returns the callback is never called again.
    virtual void CloseAudio() = 0;
};

// The desktop backend (SDL2). A browser build would provide its own factory.
std::unique_ptr<WindowBackend> CreateDefaultWindowBackend();

}  // namespace platform
