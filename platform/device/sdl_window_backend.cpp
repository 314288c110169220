/*
 * Runs the window, GL context, input and sound of the desktop on SDL2. Open must succeed before
 * events are pumped or buffers swapped; it may make the window twice to settle multisampling.
 * PumpEvents turns mouse and finger events into moves and changes of one pointer, which
 * TakePointerSample hands out a frame at a time, and passes typed keys to TextInput. Sound runs
 * apart from this: SDL calls AudioTrampoline on its own thread, with a callback that must live
 * until the device is closed.
 */
#include "platform/device/sdl_window_backend.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <fmt/format.h>

#include "platform/core/errors.h"
#include "platform/core/log.h"
#include "platform/device/gl_api.h"
#include "platform/device/text_input.h"
#include "platform/scene/engine.h"

namespace platform {
namespace {

// Measures the time between successive calls with SDL's performance counter.
class SdlClock final : public Clock {
public:
    float NextFrameSeconds() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        // Zero means no call yet. The first frame has nothing to measure from, so it is given a
        // nominal 1/60 of a second.
        if (m_Last == 0) {
            m_Last = now;
            return 1.0f / 60.0f;
        }
        const double seconds = static_cast<double>(now - m_Last) / static_cast<double>(SDL_GetPerformanceFrequency());
        m_Last = now;
        return static_cast<float>(seconds);
    }

private:
    Uint64 m_Last = 0;
};

// SDL gives the buffer length in bytes, the callback wants frames: 8192 bytes are 2048 floats,
// which with 2 channels make 1024 frames. Runs on SDL's audio thread, so the callback must not
// assume the main thread.
void AudioTrampoline(void* user, Uint8* stream, int length) {
    auto* bridge = static_cast<std::pair<AudioCallback, int>*>(user);
    const int frames = length / static_cast<int>(sizeof(float)) / bridge->second;
    bridge->first(reinterpret_cast<float*>(stream), frames);
}

// The message of a window that would not be seen. Without a display SDL falls back to drivers that draw
// nowhere (offscreen, dummy): the game would run for ever with nothing on the screen.
constexpr const char* kNoDisplay =
    "no display: DISPLAY and WAYLAND_DISPLAY are not set (run it in a desktop session, under xvfb-run, with "
    "SDL_VIDEODRIVER naming a video driver, or with --headless)";

// A variable that is set but empty counts as not set.
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// True when the window would show on a screen: a display to open, or a video driver asked for by name.
bool DisplayAvailable() {
#if defined(__linux__) && !defined(__ANDROID__)
    return IsSet("SDL_VIDEODRIVER") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

}  // namespace

std::unique_ptr<WindowBackend> CreateDefaultWindowBackend() { return std::make_unique<SdlWindowBackend>(); }

SdlWindowBackend::SdlWindowBackend() = default;

// Undoes whatever part of Open and OpenAudio was reached. Audio stops first, the context goes
// before its window, and the video subsystem goes last because both depend on it.
SdlWindowBackend::~SdlWindowBackend() {
    CloseAudio();
    if (m_GlContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_GlContext));
    if (m_Window) SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
    if (m_VideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindowBackend::Open(const WindowOptions& options) {
    // Touch is read as touch; SDL's mouse events made from touches would count every tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The reverse also holds: a mouse must not raise finger events, or a click would claim
    // m_Finger and shut out the mouse events.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Asked before SDL starts: SDL would first report its failed attempts at a display, then draw nowhere.
    if (!DisplayAvailable()) throw NotSupportedException(kNoDisplay);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw NotSupportedException(fmt::format("cannot open a window: {}", SDL_GetError()));
    // Set at once, so the destructor stops the subsystems even if a later step throws.
    m_VideoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view driverName = driver ? driver : "";
    // A driver that draws nowhere is refused only when SDL picked it by itself; one named in
    // SDL_VIDEODRIVER is accepted.
    if (!IsSet("SDL_VIDEODRIVER") && (driverName == "offscreen" || driverName == "dummy"))
        throw NotSupportedException(kNoDisplay);

    // Makes the window and its context with the given number of samples. The attributes are set
    // first because SDL reads them when it creates the window and context. On failure both handles
    // are null again, so another attempt can follow.
    auto tryCreate = [&](int samples) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        // Hidden until the multisampling is settled, which may take a second window.
        m_Window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height,
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
        if (!m_Window) return false;
        m_GlContext = SDL_GL_CreateContext(static_cast<SDL_Window*>(m_Window));
        if (!m_GlContext) {
            SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
            m_Window = nullptr;
            return false;
        }
        return true;
    };
    auto destroy = [this] {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(m_GlContext));
        SDL_DestroyWindow(static_cast<SDL_Window*>(m_Window));
        m_GlContext = nullptr;
        m_Window = nullptr;
    };
    // Multisampling is a nicety: without it the game still runs. A renderer on the CPU gets none (see
    // IsSoftwareRenderer); the multisampling of a window is fixed when it is made, so it is made again.
    bool created = tryCreate(options.msaaSamples);
    // The check reads the current context, which SDL_GL_CreateContext has just made current. With
    // 4 samples asked for on llvmpipe, the first window is destroyed here and tryCreate(0) makes
    // the second.
    if (created && options.msaaSamples > 0 && IsSoftwareRenderer()) {
        destroy();
        created = false;
    }
    // The second attempt runs only if samples were asked for; otherwise it would repeat the one
    // that just failed.
    if (!created && !(options.msaaSamples > 0 && tryCreate(0)))
        throw NotSupportedException(fmt::format("cannot open an OpenGL 3.3 window: {}", SDL_GetError()));
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(m_Window), static_cast<SDL_GLContext>(m_GlContext));
    // Present with the display's refresh (vsync); where there is none (a virtual display) the app paces itself.
    SDL_GL_SetSwapInterval(1);
    SDL_ShowWindow(static_cast<SDL_Window*>(m_Window));
    // Counted once, after the choice is final, so a context discarded above does not advance the
    // generation.
    NextGlContextGeneration();
    // Sizes are 0 until this call, and the pointer conversions depend on them.
    UpdateDrawableSize();
    log::Info(fmt::format("Window {} x {} ({}, {})", m_DrawableWidth, m_DrawableHeight,
                          reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                          reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
}

// Reads both sizes together, since ToPixels takes its scale from their ratio.
void SdlWindowBackend::UpdateDrawableSize() {
    auto* window = static_cast<SDL_Window*>(m_Window);
    SDL_GL_GetDrawableSize(window, &m_DrawableWidth, &m_DrawableHeight);
    SDL_GetWindowSize(window, &m_WindowWidth, &m_WindowHeight);
}

Vector2 SdlWindowBackend::ToPixels(float windowX, float windowY) const {
    // Window coordinates (top left, may differ from pixels on high-density screens) to pixels with y up.
    const float scaleX = m_WindowWidth > 0 ? static_cast<float>(m_DrawableWidth) / static_cast<float>(m_WindowWidth) : 1;
    const float scaleY = m_WindowHeight > 0 ? static_cast<float>(m_DrawableHeight) / static_cast<float>(m_WindowHeight) : 1;
    // In an 800 x 600 window with 1600 x 1200 pixels, the point (100, 50) becomes (200, 1100).
    return {windowX * scaleX, static_cast<float>(m_DrawableHeight) - windowY * scaleY};
}

// Returns false once a quit or close event was seen, but still empties the queue, so the events
// behind it are handled too.
bool SdlWindowBackend::PumpEvents() {
    bool keepRunning = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The observer sees each event before it is handled here, including those that the switch
        // ignores.
        if (m_EventObserver) m_EventObserver(&event);
        switch (event.type) {
            case SDL_QUIT:
                keepRunning = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) keepRunning = false;
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateDrawableSize();
                break;
            case SDL_MOUSEMOTION:
                // The mouse is ignored while a finger acts as the pointer, and so are mouse events
                // that SDL derives from touches.
                if (event.motion.which != SDL_TOUCH_MOUSEID && !m_Finger)
                    m_Pointer.MoveTo(ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT && !m_Finger) {
                    // The move comes first because Change records the position the pointer has at
                    // that moment.
                    m_Pointer.MoveTo(ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                    m_Pointer.Change(event.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_FINGERDOWN:
                // The first finger down becomes the pointer. Others are ignored until it lifts, so
                // a second touch neither moves the pointer nor presses again.
                if (!m_Finger) {
                    m_Finger = event.tfinger.fingerId;
                    m_Pointer.MoveTo(FingerPixels(event.tfinger.x, event.tfinger.y));
                    m_Pointer.Change(true);
                }
                break;
            case SDL_FINGERMOTION:
                if (m_Finger && *m_Finger == event.tfinger.fingerId)
                    m_Pointer.MoveTo(FingerPixels(event.tfinger.x, event.tfinger.y));
                break;
            case SDL_FINGERUP:
                if (m_Finger && *m_Finger == event.tfinger.fingerId) {
                    // The release is recorded where the finger left the screen. Clearing m_Finger
                    // then lets the next touch, or the mouse, take over.
                    m_Pointer.MoveTo(FingerPixels(event.tfinger.x, event.tfinger.y));
                    m_Pointer.Change(false);
                    m_Finger.reset();
                }
                break;
            case SDL_TEXTINPUT:
                // TextInput is a service of the current engine, so text that arrives without one
                // is dropped.
                if (Engine::HasCurrent()) TextInput::Get().Type(event.text.text);
                break;
            case SDL_KEYDOWN:
                if (!Engine::HasCurrent()) break;
                // Backspace and Enter do not arrive as SDL text input, so they are taken from the
                // key events.
                if (event.key.keysym.sym == SDLK_BACKSPACE) TextInput::Get().Erase();
                if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER)
                    TextInput::Get().Submit();
                break;
            default:
                break;
        }
    }
    return keepRunning;
}

// A finger's place comes in shares of the window (origin top left).
Vector2 SdlWindowBackend::FingerPixels(float shareX, float shareY) const {
    // Shares need only the pixel size, not the window size: (0.25, 0.25) in 1600 x 1200 pixels is
    // (400, 900) with y up.
    return {shareX * static_cast<float>(m_DrawableWidth), (1.0f - shareY) * static_cast<float>(m_DrawableHeight)};
}

RawPointerState SdlWindowBackend::TakePointerSample() { return m_Pointer.TakeSample(); }

void SdlWindowBackend::SwapBuffers() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(m_Window)); }

std::unique_ptr<Clock> SdlWindowBackend::CreateClock() { return std::make_unique<SdlClock>(); }

bool SdlWindowBackend::OpenAudio(int sampleRate, int channels, AudioCallback callback) {
    // While a device is open, a second call succeeds without change: the first callback and format
    // stay in use.
    if (m_AudioDevice) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // Held on the heap because SDL keeps the bare pointer in userdata; the pair must stay in place
    // while the device is open.
    m_Audio = std::make_unique<std::pair<AudioCallback, int>>(std::move(callback), channels);
    SDL_AudioSpec wanted{};
    wanted.freq = sampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = static_cast<Uint8>(channels);
    // Counted in frames, not single floats: at 48000 Hz a buffer of 1024 lasts about 21 ms.
    wanted.samples = 1024;
    wanted.callback = AudioTrampoline;
    wanted.userdata = m_Audio.get();
    // A null name picks the default device. The 0 at the end allows no changes to the format, so
    // SDL converts where needed and AudioTrampoline can rely on floats and this channel count.
    m_AudioDevice = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!m_AudioDevice) {
        log::Warning(fmt::format("No audio device: {}", SDL_GetError()));
        return false;
    }
    // SDL opens devices paused, so the sound has to be started.
    SDL_PauseAudioDevice(m_AudioDevice, 0);
    return true;
}

void SdlWindowBackend::SetAudioPaused(bool paused) {
    if (m_AudioDevice) SDL_PauseAudioDevice(m_AudioDevice, paused ? 1 : 0);
}

void SdlWindowBackend::CloseAudio() {
    if (!m_AudioDevice) return;
    SDL_CloseAudioDevice(m_AudioDevice);  // waits for a running callback to return
    m_AudioDevice = 0;
    // Freed only after the device is closed, since AudioTrampoline reads it through a bare
    // pointer.
    m_Audio.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
